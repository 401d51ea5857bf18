#include "console/console_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console_state.h"
#include "console/pc_key_table.h"
#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/panel_control_state.h"
#include "features/io/io.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/system/system.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "tables/message_table.h"

namespace {
// What one output cycle drives: serial parsing, the engine tick,
// the frame of the output stage and the console link's keep-alive or watchdog.
kelvo::OutputTickPeers OutputPeers(kelvo::CPlaybackEngine& engine,
                                   kelvo::CNetworkOutput& network, kelvo::CPanelSerialLink& serial,
                                   kelvo::CConsoleLink& link,
                                   kelvo::LinkWatchdogCounters& watchdog,
                                   std::atomic<std::int32_t>& refresh_divider,
                                   CPanelControlState& panel, kelvo::ShowHeader& header) {
  kelvo::OutputTickPeers peers;
  peers.panel = &panel;
  peers.header = &header;
  peers.parse_serial_input = [&serial] { serial.ParseInput(); };
  peers.send_keep_alive = [&link] { link.SendKeepAlive(); };
  peers.watchdog = &watchdog;
  peers.engine_tick = [&engine] { engine.Tick(); };
  peers.refresh_divider = &refresh_divider;
  peers.send_network_frames = [&engine, &network] {
    const kelvo::IEngineOutputStage* stage = engine.Stage();
    if (!stage || !stage->OutputLevels()) return;
    std::array<bool, kelvo::kNetworkPortCount> used{};
    for (std::uint32_t p = 0; p < used.size(); ++p) used[p] = stage->UniverseUsed(p);
    network.SendNetworkFrames(*stage->OutputLevels(), used);
  };
  return peers;
}

ConsoleCoreDeps CoreDeps(kelvo::IClock& clock, const kelvo::CRigSetup& rig) {
  ConsoleCoreDeps deps;
  deps.clock = &clock;
  deps.cell_count = rig.CellCount();
  deps.fixture_count = rig.FixtureCount();
  return deps;
}

// The console's own message for a failure, on one line, to whoever started it.
void ReportStartUpFailure(MessageCode r) {
  std::string text = MessageText(r);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::fprintf(stderr, "KelvoVGA: the start-up did not end whole: %s\n", text.c_str());
}
}  // namespace

CConsoleSystem::CConsoleSystem(IShellPort& shell, kelvo::IClock& clock, ConsoleShowFolders folders,
                               kelvo::ShowHeader* header, OutputTickStart output_tick)
    : shell_(shell),
      clock_(clock),
      header_(header),
      engine_(WiredEngineDeps()),
      engine_block_(shell, CoreDepsWithEngine(CoreDeps(clock, rig_), folders), folders.root),
      console_link_(LinkConfig(), LinkCallbacks(), link_watchdog_),
      output_tick_(OutputPeers(engine_, network_output_, serial_link_, console_link_,
                               link_watchdog_, engine_block_.Timer.RefreshDivider, panel_state_,
                               *header_),
                   output_clock_) {
  InputMapperDeps mapper;
  mapper.slave_mode = [this] { return header_->HasFlag(kelvo::SystemFlag::SlaveEna); };
  mapper.touching = [this] { return screen_painter_.TouchFlag() != 0; };
  mapper.panel = &panel_state_;
  mapper.context = &Core().MapperContext;
  input_mapper_.SetDeps(std::move(mapper));
  HandRigToOutputStage();
  // An editor slot the engine cannot make stays empty: the console runs on
  // without that slot's output.
  static_cast<void>(CProgrammer::Of(Core()).CreateEditorSlots());
  // The entry points and the pot faders reach the engine from here on.
  engine_wiring_.Attach();
  {
    // Show 0 (or the default show), then the lock screen or a tip; before
    // any thread runs.
    kelvo::ConsoleLock lock(Core().Mutex);
    // The start-up always opens its screen; a step of it that failed (the
    // start state's recall, a cold clear) is told to whoever started us.
    if (const MessageCode r = CSystem::Of(Core()).StartUp(0); msg::IsFailure(r))
      ReportStartUpFailure(r);
    // The soft keys of the screen the start-up opened, not those of the home
    // screen the core was built on.
    Core().BuildSoftKeyBar();
  }
  screen_painter_.SetSource(&screen_source_);
  engine_block_.MarkScreenZones = [this](std::uint8_t zones) { RequestScreenRepaint(zones); };
  engine_block_.EventHandled = [this] { warm_writer_.NoteChange(); };
  // The engine-thread block's threads start once everything they reach
  // exists; the links and the output tick are built after them.
  engine_block_.StartThreads();
  network_output_.ApplySettings();
  serial_link_.Start();
  console_link_.Start();
  file_transfer_.Start();
  if (output_tick == OutputTickStart::kStarted) output_tick_.Start();
  warm_writer_.Start();
  TheConsoleSystem = this;
  PendingViewUpdates = 0xFFFFFFFFu;
}

CConsoleSystem::~CConsoleSystem() { Teardown(); }

kelvo::NetworkOutputConfig CConsoleSystem::NetworkConfig() {
  kelvo::NetworkOutputConfig c = kelvo::NetworkOutputConfig::FromSettings();
  c.header = header_.get();
  c.network_output_right = [] { return Users().HasRight(RightNetworkOutput); };
  return c;
}

kelvo::EngineWiringDeps CConsoleSystem::WiringDeps() {
  kelvo::EngineWiringDeps deps;
  deps.clock = &clock_;
  deps.dir = &directory_;
  deps.stage = &output_stage_;
  deps.palettes = &palette_matrix_;
  deps.panel = &panel_state_;
  deps.header = header_.get();
  deps.view_updates = &requested_view_updates_;
  // The faders follow SHIFT as it is held now.
  deps.shift = [this] { return input_mapper_.KeyState().ShiftHeld(); };
  return deps;
}

ConsoleCoreDeps CConsoleSystem::CoreDepsWithEngine(ConsoleCoreDeps deps,
                                                   const ConsoleShowFolders& folders) {
  deps.engine = &engine_;
  deps.engine_wiring = &engine_wiring_;
  deps.directory = &directory_;
  deps.rig = &rig_;
  deps.rig_tables = &engine_wiring_.Tables();
  deps.input_mapper = &input_mapper_;
  deps.key_state = &input_mapper_.KeyState();
  deps.panel = &panel_state_;
  deps.header = header_.get();
  deps.view_updates = &requested_view_updates_;
  deps.output_stage = &output_stage_;
  deps.park_mask = &engine_.ParkMask();
  deps.heap = &heap_;
  deps.palettes = &palette_matrix_;
  deps.effect_matrix = &effect_matrix_;
  deps.show_root = folders.root;
  deps.show_medium = folders.medium;
  deps.rig_changed = [this] { HandRigToOutputStage(); };
  deps.apply_network_ports = [this] { network_output_.ApplySettings(); };
  deps.art_net_bind_failed = [this] { return network_output_.ArtNet().BindFailed(); };
  deps.send_folder = [this](const std::string& folder, char* status, std::uint32_t size) {
    return file_transfer_.SendFolder(folder, true, status, size);
  };
  deps.panel_test = [this](bool on) { serial_link_.SetPanelTest(on); };
  deps.defer_start_up = true;
  return deps;
}

kelvo::PlaybackEngineDeps CConsoleSystem::WiredEngineDeps() {
  engine_wiring_.Tables().BuildFromRig(rig_.Cells(), rig_.Fixtures(), rig_.Library());
  return engine_wiring_.EngineDeps(engine_);
}

void CConsoleSystem::HandRigToOutputStage() {
  // The console mutex first, as every command takes it before the engine's
  // lock; the lock keeps the tick from running over a map, a stage or
  // playbacks that belong to different rigs.
  kelvo::ConsoleLock lock(Core().Mutex);
  kelvo::CPlaybackEngine::BusyScope busy(engine_);
  output_stage_.SetDmxMap(rig_.Map());
  for (std::uint32_t u = 0; u < kelvo::kDmxUniverses; ++u)
    output_stage_.SetUniverseUsed(u, rig_.UniverseUsed(u));
  // Sizes the stage for the rig's cells too (through the engine's patch reset).
  // Only a lack of memory fails here: the engine then runs with the slots and
  // arrays it could make, and every pass skips what is missing.
  static_cast<void>(engine_wiring_.ApplyRig(rig_.Cells(), rig_.Fixtures(), rig_.Library()));
}

void CConsoleSystem::Teardown() {
  if (torn_down_) return;
  torn_down_ = true;
  WithdrawPublishedSystem(this);
  // The warm-image writer first: the shut-down save below writes the last image.
  warm_writer_.Stop();
  // The output tick first, then the links, then the engine and timer threads.
  output_tick_.Stop();
  network_output_.CloseAll();
  file_transfer_.Stop();
  console_link_.Stop();
  serial_link_.Stop();
  engine_block_.StopThreads();
  // Nothing else runs now; the playbacks are still there to be captured.
  // The save tells on stderr when it cannot write the show; a console
  // without show storage has nothing to save.
  static_cast<void>(CSystem::Of(Core()).SaveOnShutdown());
  engine_wiring_.Detach();
  // Nothing reads the pinned records any more; the members go in reverse
  // order of their build (rig, heap, then the arena) with the object.
  effect_matrix_.UnpinAll();
  palette_matrix_.UnpinAll();
}

void CConsoleSystem::PaintScreen(std::uint32_t target) {
  screen_semaphore_.Acquire();
  // The link's state packets follow the zone bits the paint took: bits that
  // another thread adds meanwhile belong to the next paint, for both.
  // Only one surface exists; the target names it.
  const std::uint8_t zones = screen_painter_.Paint(screen_image_);
  SendLinkStatePackets(zones);
  screen_semaphore_.Release();
}

CWarmImageWriter::Deps CConsoleSystem::WarmWriterDeps() {
  CWarmImageWriter::Deps deps;
  deps.clock = &clock_;
  deps.take = [this](kelvo::WarmSnapshot& out) { return CSystem::Of(Core()).TakeWarmSnapshot(out); };
  deps.write = [this](const std::vector<std::uint8_t>& image) {
    kelvo::CShowStorage* shows = CShowFiles::Of(Core()).Shows();
    return shows != nullptr && shows->WriteStartImage(image);
  };
  return deps;
}

kelvo::SerialLinkConfig CConsoleSystem::SerialConfig() {
  kelvo::SerialLinkConfig c = kelvo::SerialLinkConfig::FromSettings();
  c.panel = &panel_state_;
  c.header = header_.get();
  return c;
}

kelvo::ConsoleLinkConfig CConsoleSystem::LinkConfig() {
  kelvo::ConsoleLinkConfig c = kelvo::ConsoleLinkConfig::FromSettings();
  c.header = header_.get();
  return c;
}

kelvo::SerialLinkCallbacks CConsoleSystem::SerialCallbacks() {
  kelvo::SerialLinkCallbacks cb;
  cb.key = [this](std::uint32_t control, std::uint32_t state, std::uint32_t extra) {
    return PostPanelKey(control, state, extra);
  };
  cb.touch = [this](std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t extra,
                    std::uint8_t auto_release) {
    const kelvo::TouchPoint p = CalibratedTouch({x, y});
    return OnTouch(p.x, p.y, down, extra, auto_release);
  };
  cb.midi = [this](std::uint32_t kind, std::uint32_t data, std::uint8_t velocity) {
    return OnMidiInput(kind, data, velocity);
  };
  cb.smpte = [this](std::uint32_t ms) { return OnSmpteTime(ms); };
  cb.forward = [this](const std::uint8_t* msg, std::int32_t n) {
    return ForwardPanelMessage(msg, n);
  };
  cb.twenty_faders = [this] { return Core().MapperContext.PlaybackSelectRemap.load() != 0; };
  cb.wheel_factor = [this](std::int32_t factor) { input_mapper_.SetWheelAcceleration(factor); };
  cb.beat = [this] {
    if (kelvo::CEngineEntryPoints* e = EntryPoints()) e->Beat(0);
  };
  return cb;
}

kelvo::ConsoleLinkCallbacks CConsoleSystem::LinkCallbacks() {
  kelvo::ConsoleLinkCallbacks cb;
  cb.remote_key = [this](std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                         std::uint32_t auto_release) {
    return OnRemoteKey(control, state, extra, auto_release);
  };
  cb.raw_message = [this](const std::uint8_t* data, std::int32_t n) {
    return InjectPanelInput(data, n);
  };
  return cb;
}

void CConsoleSystem::SendLinkStatePackets(std::uint8_t zones) {
  kelvo::LinkScreenState state;
  PublishedScreen screen;
  std::uint16_t lamps[kelvo::kLinkLampKeys];
  // The screen is read only for a client that will get it.
  if (console_link_.Connected()) {
    Core().ReadPublishedScreen(screen);
    for (std::uint32_t k = 0; k < kelvo::kLinkLampKeys; ++k)
      lamps[k] = panel_state_.PanelLampBuffer[k].load();
    state.zones = zones;
    state.command_line = screen.CommandLine;
    for (int w = 0; w < 3; ++w) state.wheel_labels[w] = screen.WheelSlots[w].Label;
    state.lamps = lamps;
    state.blink_phase = engine_block_.Timer.BlinkPhase.load();
    state.page_size_mode = panel_state_.PageSizeMode.load();
  }
  console_link_.SendStatePackets(state);
}

void CConsoleSystem::CopyScreenImage(ScreenSurface& out) {
  screen_semaphore_.Acquire();
  out = screen_image_;
  screen_semaphore_.Release();
}

void CConsoleSystem::ShowFullText(const char* text) {
  screen_semaphore_.Acquire();
  screen_painter_.ShowFullText(screen_image_, text);
  screen_semaphore_.Release();
}

void CConsoleSystem::TakeRequestedViewUpdates() {
  std::uint32_t bits = requested_view_updates_.exchange(0);
  // The grand master and the rate follow the fader on the engine's tick and
  // B.O. flips the blackout; none of them asks for the panes that show them,
  // so a change since the last hand-over does.
  const std::uint32_t masters = static_cast<std::uint32_t>(engine_.GrandMaster()) |
                                static_cast<std::uint32_t>(engine_.Blackout.load() != 0) << 8 |
                                static_cast<std::uint32_t>(engine_.ConsoleRate()) << 16;
  if (masters != masters_handed_) {
    masters_handed_ = masters;
    bits |= kMasterPanesView;
  }
  PendingViewUpdates.fetch_or(bits);
}

void CConsoleSystem::PostInputEvent(const InputEvent& e) {
  if (e.code == kFnFlash && Core().Modes.CurrentMode == screen::kMain && RunFlashKeyNow(e)) return;
  engine_block_.PushEvent(e);
  engine_block_.WakeEngine();
}

bool CConsoleSystem::RunFlashKeyNow(const InputEvent& e) {
  // The flash keys skip the queue on the home screen, but the handler
  // changes the core's state like any other: it runs under the console
  // mutex, and on the home screen still once the mutex is had. A busy
  // console is waited for only briefly: the posting thread may be a
  // window's that the command holding the mutex waits on. The key is
  // queued then.
  CConsoleCore& core = Core();
  if (!core.Mutex.TryLockFor(kFlashKeyWaitMs)) return false;
  bool ran = false;
  {
    EngineBusyGuard engine(core.Services.Engine);
    // In help mode the key goes the queue's way, so the dispatcher shows its
    // help, or closes the help text before the key acts.
    if (core.Modes.CurrentMode == screen::kMain && core.Help.State == HelpModeState::kOff) {
      core.TakeHeldKeys(core.Services.LiveKeys->Held());
      core.PlaybackKeyHandler(core, e);
      warm_writer_.NoteChange();
      ran = true;
    }
  }
  core.Mutex.Unlock();
  return ran;
}

bool CConsoleSystem::OnKeyboardKey(std::uint16_t virtual_key, std::uint32_t down) {
  if (virtual_key >= PcKeyTable().size()) return false;
  const PcKeyEntry& key = PcKeyTable()[virtual_key];
  InputEvent e;
  if (!input_mapper_.MapControl(key.control, down ? 1 : 0, key.direction, &e)) return false;
  // While a text is typed only wheels, soft keys and SHIFT pass; the
  // characters come through PostCharacter.
  if (Core().MapperContext.TextEntryActive && e.code != kFnWheel && e.code != kFnSoftKey &&
      e.code != kFnShift) return false;
  PostInputEvent(e);
  return true;
}

bool CConsoleSystem::PostPanelKey(std::uint32_t control, std::uint32_t state,
                                  std::uint32_t extra) {
  InputEvent e;
  if (control > 0xFFFF ||
      !input_mapper_.MapControl(static_cast<std::uint16_t>(control), state ? 1 : 0,
                                static_cast<std::int32_t>(extra), &e))
    return false;
  PostInputEvent(e);
  return true;
}

void CConsoleSystem::OnPanelControl(std::int32_t control, std::uint32_t state) {
  InputEvent e;
  if (control < 0 || control > 0xFFFF) return;
  if (input_mapper_.MapRawControl(static_cast<std::uint16_t>(control), state ? 1 : 0, 1, &e))
    PostInputEvent(e);
}

void CConsoleSystem::PostCharacter(std::int8_t c) {
  PostInputEvent(InputEvent{kFnCharacter, static_cast<std::uint32_t>(static_cast<std::int32_t>(c)), 0, 0});
}

void CConsoleSystem::SetTouchCalibration(const kelvo::CalibrationMatrix& m) {
  std::lock_guard<std::mutex> lock(touch_mutex_);
  touch_calibration_ = m;
}

kelvo::TouchPoint CConsoleSystem::CalibratedTouch(kelvo::TouchPoint raw) const {
  kelvo::CalibrationMatrix m;
  {
    std::lock_guard<std::mutex> lock(touch_mutex_);
    m = touch_calibration_;
  }
  kelvo::TouchPoint out = raw;
  if (m.Divider == 0 || kelvo::MapTouchPoint(m, raw, out) != 0) return raw;
  return out;
}

bool CConsoleSystem::OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down,
                             std::uint32_t extra, std::uint8_t auto_release) {
  std::uint8_t zone = screen_painter_.HitTest(x, y);
  // A release lets go of the zone its press touched: the press may already
  // have changed the screen under the finger, and a release that landed on
  // another zone left the pressed soft key held, so its next touch was lost.
  const std::uint8_t pressed = touched_zone_.exchange(down && !auto_release ? zone : kTouchNone);
  if (!down && pressed != kTouchNone) zone = pressed;
  if (zone == kTouchNone) return false;
  bool pushed = false;
  InputEvent e;
  if (input_mapper_.MapRawControl(zone, down ? 1 : 0, static_cast<std::uint8_t>(extra), &e)) {
    engine_block_.PushEvent(e);
    pushed = true;
  }
  if (down && auto_release && input_mapper_.MapRawControl(zone, 0, static_cast<std::uint8_t>(extra), &e)) {
    engine_block_.PushEvent(e);
    pushed = true;
  }
  screen_painter_.ClearTouchFlag();
  if (pushed) engine_block_.WakeEngine();
  return pushed;
}

bool CConsoleSystem::OnMidiInput(std::uint32_t kind, std::uint32_t data, std::uint8_t velocity) {
  const std::uint8_t number = static_cast<std::uint8_t>(data);
  switch (kind) {
    case 0:
    case 1: {
      const std::uint8_t offset = static_cast<std::uint8_t>(header_->Midi_Ofst);
      const std::uint8_t note = static_cast<std::uint8_t>(number - offset);
      if (note > 127) return false;
      const bool on = kind == 0 && velocity > 0;
      const MidiNoteRow& row = on ? MidiNoteOnTable()[note] : MidiNoteOffTable()[note];
      PostInputEvent(InputEvent{row.code, row.argument, on ? MidiNoteOnValue(note, velocity) : 0,
                                row.flags});
      return true;
    }
    case 2:
      if (number >= 1 && number <= 40) PostInputEvent(InputEvent{kFnSnapRecall, number, 0, 0});
      return true;
    default:
      if (kind == 3 && number == 7) {
        const std::uint32_t level = 2u * velocity;
        panel_state_.PanelControlArray[0] =
            level <= 8 ? 0 : level >= 250 ? 255 : static_cast<std::uint8_t>(level);
        panel_state_.MarkPanelControlChanged(0);
      }
      // An empty event only wakes the engine thread, whose drain then asks
      // for a refresh.
      PostInputEvent(InputEvent{});
      return true;
  }
}

bool CConsoleSystem::OnSmpteTime(std::uint32_t ms) {
  // The line's time and the engine's, then the engine is told it is new.
  CIo::Of(Core()).SetSmpteTime(static_cast<std::int32_t>(ms));
  engine_.Smpte.NewTime = 1;
  return true;
}

bool CConsoleSystem::OnRemoteKey(std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                                 std::uint32_t auto_release) {
  if (control > 0xFFFF) return false;
  const std::uint16_t row = static_cast<std::uint16_t>(control);
  // A remote console's wheels turn twice as fast for this one key.
  const std::int32_t factor = input_mapper_.WheelAcceleration;
  input_mapper_.SetWheelAcceleration(factor == 0 ? 2 : std::min(factor, CInputMapper::kMaxAcceleration) * 2);
  bool queued = false;
  InputEvent e;
  if (input_mapper_.MapControl(row, state, static_cast<std::int32_t>(extra), &e)) {
    PostInputEvent(e);
    queued = true;
  }
  // Some keys report only their release, so the release is mapped even when
  // the press gave nothing; a held SHIFT is never released for the sender.
  if (state != 0 && auto_release && e.code != kFnShift &&
      input_mapper_.MapControl(row, 0, static_cast<std::int32_t>(extra), &e)) {
    engine_block_.PushEvent(e);
    queued = true;
  }
  input_mapper_.WheelAcceleration = factor;
  if (queued) engine_block_.WakeEngine();
  return queued;
}

bool CConsoleSystem::ForwardPanelMessage(const std::uint8_t* msg, std::int32_t n) {
  if (n < 0 || n > 132 || (n > 0 && !msg)) return false;
  std::uint8_t packet[133];
  packet[0] = kelvo::linkmsg::kRawPanel;
  if (n > 0) std::memcpy(packet + 1, msg, static_cast<std::size_t>(n));
  console_link_.SendRaw(packet, static_cast<std::size_t>(n) + 1);
  return true;
}

bool CConsoleSystem::InjectPanelInput(const std::uint8_t* data, std::int32_t n) {
  return serial_link_.InjectInput(data, n);
}

namespace {
// Holders of the published pointer. Counted before the pointer is read, so a
// teardown that has withdrawn it either sees the holder or the holder sees null.
std::atomic<int> g_holders{0};

template <class F>
bool WithSystem(F&& post) {
  PublishedSystem held;
  return held.get() && post(*held.get());
}
}  // namespace

PublishedSystem::PublishedSystem() {
  g_holders.fetch_add(1);
  system_ = TheConsoleSystem.load();
}

PublishedSystem::~PublishedSystem() {
  if (g_holders.fetch_sub(1) == 1) g_holders.notify_all();
}

void WithdrawPublishedSystem(CConsoleSystem* system) {
  TheConsoleSystem.compare_exchange_strong(system, nullptr);
  for (int n = g_holders.load(); n != 0; n = g_holders.load()) g_holders.wait(n);
}

bool OnKeyboardKey(std::uint16_t virtual_key, std::uint32_t down) {
  return WithSystem([&](CConsoleSystem& s) { return s.OnKeyboardKey(virtual_key, down); });
}
bool PostPanelKey(std::uint32_t control, std::uint32_t state, std::uint32_t extra) {
  return WithSystem([&](CConsoleSystem& s) { return s.PostPanelKey(control, state, extra); });
}
bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t extra,
             std::uint8_t auto_release) {
  return WithSystem([&](CConsoleSystem& s) { return s.OnTouch(x, y, down, extra, auto_release); });
}
bool OnMidiInput(std::uint32_t kind, std::uint32_t data, std::uint8_t velocity) {
  return WithSystem([&](CConsoleSystem& s) { return s.OnMidiInput(kind, data, velocity); });
}
bool OnSmpteTime(std::uint32_t ms) {
  return WithSystem([&](CConsoleSystem& s) { return s.OnSmpteTime(ms); });
}
bool OnRemoteKey(std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                 std::uint32_t auto_release) {
  return WithSystem(
      [&](CConsoleSystem& s) { return s.OnRemoteKey(control, state, extra, auto_release); });
}
bool ForwardPanelMessage(const std::uint8_t* msg, std::int32_t n) {
  return WithSystem([&](CConsoleSystem& s) { return s.ForwardPanelMessage(msg, n); });
}
bool InjectPanelInput(const std::uint8_t* data, std::int32_t n) {
  return WithSystem([&](CConsoleSystem& s) { return s.InjectPanelInput(data, n); });
}
