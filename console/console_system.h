// The root object of the console program. It owns every other part of the
// console as a member, builds them in a fixed order, starts the engine and
// timer threads, and turns every kind of raw input into input events.
//
// Build order: screen painter, show arena with its handle heap and object
// directory, input mapper, rig setup, DMX output stage (given the rig's map),
// palette and effect matrices, engine wiring, playback engine, engine-thread
// block; the serial links, the console link and the file transfer, then the
// output tick. Teardown runs in the reverse order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "console/engine_thread_block.h"
#include "console/show_folders.h"
#include "console/warm_image_writer.h"
#include "controller/input_mapper.h"
#include "controller/shell_port.h"
#include "engine/console_engine_wiring.h"
#include "engine/console_link.h"
#include "engine/dmx_output_stage.h"
#include "engine/file_transfer.h"
#include "engine/input_event.h"
#include "engine/network_dmx.h"
#include "engine/output_tick.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "engine/serial_link.h"
#include "platform/clock.h"
#include "platform/given_or_own.h"
#include "platform/sync.h"
#include "renderer/screen_painter.h"
#include "renderer/screen_surface.h"
#include "controller/screens/console_screen_source.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/touch_calibration.h"

class IShellPort;

class CConsoleSystem {
 public:
  // Whether the constructor starts the output tick: the program's does; an
  // owner that runs the engine's ticks itself, in a time of its own, leaves
  // it stopped, so that no tick comes before the owner's first.
  enum class OutputTickStart { kStarted, kLeftStopped };

  // Builds everything, starts show 0 and the threads. `shell` and `clock`
  // must outlive the object, and so must `header` when one is given: the
  // program's settings record, which its windows share. Without one the
  // system keeps a record of its own.
  CConsoleSystem(IShellPort& shell, kelvo::IClock& clock, ConsoleShowFolders folders = {},
                 kelvo::ShowHeader* header = nullptr, OutputTickStart output_tick = OutputTickStart::kStarted);
  ~CConsoleSystem();
  CConsoleSystem(const CConsoleSystem&) = delete;
  CConsoleSystem& operator=(const CConsoleSystem&) = delete;

  // Stops every thread, saves snap 0, the show header and the warm image of
  // show 0, and withdraws the published pointer; the members go with the
  // object. Idempotent.
  void Teardown();

  // Paints the console screen under the screen semaphore; called by the
  // shell's repaint on every tick.
  void PaintScreen(std::uint32_t target);
  // Clears the console screen and shows a text of up to 16 lines of 40.
  void ShowFullText(const char* text);
  // ORs change bits into the painter's for the next paint.
  void RequestScreenRepaint(std::uint8_t flags) { screen_painter_.RequestScreenRepaint(flags); }
  // A copy of the painted 320 x 240 screen, taken under the screen semaphore.
  void CopyScreenImage(ScreenSurface& out);
  CScreenPainter& ScreenPainter() { return screen_painter_; }

  // ---- Input ----
  // Queues an event and wakes the engine thread. A playback key (56) while
  // the mode is 0 runs at once on the calling thread instead, unless the
  // console mutex stays held elsewhere for a moment.
  void PostInputEvent(const InputEvent& e);
  // A PC key by virtual-key code; false when it maps to nothing or text entry
  // refuses it.
  bool OnKeyboardKey(std::uint16_t virtual_key, std::uint32_t down);
  // A row of the panel control table (soft-key dialog, key grid, serial panel).
  bool PostPanelKey(std::uint32_t control, std::uint32_t state, std::uint32_t extra);
  // A raw panel key code from the on-screen panel.
  void OnPanelControl(std::int32_t control, std::uint32_t state);
  void PostCharacter(std::int8_t c);
  // A touch of the console screen; with auto-release a press queues its
  // release right behind it.
  bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t extra,
               std::uint8_t auto_release);
  // The serial panel's touch screen: its touches pass through the matrix
  // before they are hit-tested. A matrix without a divider turns it off.
  // Reached by no key: no screen calibrates the touch screen, and touches
  // pass uncalibrated.
  void SetTouchCalibration(const kelvo::CalibrationMatrix& m);
  // A raw touch as a screen point: unchanged without a calibration, or when
  // the matrix cannot map it.
  kelvo::TouchPoint CalibratedTouch(kelvo::TouchPoint raw) const;
  // kind 0 note on, 1 note off, 2 program change, 3 controller.
  bool OnMidiInput(std::uint32_t kind, std::uint32_t data, std::uint8_t velocity);
  bool OnSmpteTime(std::uint32_t ms);
  bool OnRemoteKey(std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                   std::uint32_t auto_release);
  // Raw panel message to a linked console; false when longer than 132 bytes.
  bool ForwardPanelMessage(const std::uint8_t* msg, std::int32_t n);
  // Raw panel message from a linked console into the panel's serial input.
  bool InjectPanelInput(const std::uint8_t* data, std::int32_t n);

  // Bits the views read and clear; all ones after construction.
  std::atomic<std::uint32_t> PendingViewUpdates{0};
  // Hands the requested view updates to the views' pending bits.
  void TakeRequestedViewUpdates();
  void RequestViewUpdates(std::uint32_t bits) { requested_view_updates_.fetch_or(bits); }

  CEngineThreadBlock& EngineBlock() { return engine_block_; }
  CConsoleCore& Core() { return engine_block_.Core(); }
  CWarmImageWriter& WarmWriter() { return warm_writer_; }
  CInputMapper& InputMapper() { return input_mapper_; }
  CPanelControlState& PanelState() { return panel_state_; }
  kelvo::ShowHeader& Header() { return *header_; }
  kelvo::IClock& Clock() { return clock_; }
  kelvo::CDmxOutputStage& OutputStage() { return output_stage_; }
  kelvo::CPlaybackEngine& Engine() { return engine_; }
  // What the command layer calls to play; null only during teardown.
  kelvo::CEngineEntryPoints* EntryPoints() { return engine_wiring_.EntryPoints(); }
  kelvo::CConsoleEngineWiring& EngineWiring() { return engine_wiring_; }
  kelvo::COutputTickThread& OutputTick() { return output_tick_; }
  kelvo::CFileTransfer& FileTransfer() { return file_transfer_; }
  CHandleHeap& Heap() { return heap_; }
  CObjectDirectory& Directory() { return directory_; }
  kelvo::CRigSetup& Rig() { return rig_; }
  kelvo::CPinnedObjectMatrix& PaletteMatrix() { return palette_matrix_; }
  kelvo::CPinnedObjectMatrix& EffectMatrix() { return effect_matrix_; }

  // Hands the rig's DMX map to the output stage, marks the universes the rig
  // patches for the network senders, sizes the stage for the rig's cells
  // and gives the engine playbacks over the rig's cells; run after every
  // change of the live rig, under the console mutex (so no refresh reads
  // playbacks being rebuilt) and the engine's lock (so no output tick does).
  // The console core then creates its slots again.
  void HandRigToOutputStage();

 private:
  kelvo::EngineWiringDeps WiringDeps();
  // What the console core reads of the engine, the directory and the mapper.
  ConsoleCoreDeps CoreDepsWithEngine(ConsoleCoreDeps deps, const ConsoleShowFolders& folders);
  // Builds the engine's rig tables, then the deps the engine is built from.
  kelvo::PlaybackEngineDeps WiredEngineDeps();
  // The settings' network target, sending while the current user has the right.
  kelvo::NetworkOutputConfig NetworkConfig();
  kelvo::ConsoleLinkCallbacks LinkCallbacks();
  kelvo::SerialLinkConfig SerialConfig();
  kelvo::ConsoleLinkConfig LinkConfig();
  kelvo::SerialLinkCallbacks SerialCallbacks();
  CWarmImageWriter::Deps WarmWriterDeps();
  // The command line, wheel labels and lamps for a connected remote client.
  void SendLinkStatePackets(std::uint8_t zones);
  // Runs a flash key on the home screen at once; false (nothing done) when
  // the console mutex stays held elsewhere for kFlashKeyWaitMs, the mode
  // has changed or help waits for a key.
  static constexpr std::uint32_t kFlashKeyWaitMs = 50;
  bool RunFlashKeyNow(const InputEvent& e);

  IShellPort& shell_;
  kelvo::IClock& clock_;
  // The front panel's faders and lamps, handed to every part that reads or
  // writes them.
  CPanelControlState panel_state_;
  // View-update bits any part of the console asks for; the repaint hands
  // them to PendingViewUpdates.
  std::atomic<std::uint32_t> requested_view_updates_{0};
  // The view bit of the grand-master and rate panes, and the grand master,
  // blackout and rate as last handed to them (the repaint's thread only).
  static constexpr std::uint32_t kMasterPanesView = 0x08;
  std::uint32_t masters_handed_ = 0xFFFFFFFFu;
  // The show's settings, handed to every part that reads or writes them:
  // the one given, else the system's own.
  kelvo::GivenOrOwn<kelvo::ShowHeader> header_;
  // The screen image: the repaint (refresh thread, or the "System" window)
  // paints and copies it under this. The published screen, the painter's
  // hit map and the console link's lock are taken inside; never the
  // console mutex.
  kelvo::BinarySemaphore screen_semaphore_{true};
  CScreenPainter screen_painter_;
  ScreenSurface screen_image_;
  std::unique_ptr<std::uint8_t[]> show_arena_{new std::uint8_t[CHandleHeap::kShowArenaSize]()};
  CHandleHeap heap_{show_arena_.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory directory_{heap_};
  CInputMapper input_mapper_;
  kelvo::CRigSetup rig_{[this](std::uint32_t bits) { RequestViewUpdates(bits); }};
  // Sized for the rig, and given its DMX map, in the constructor.
  kelvo::CDmxOutputStage output_stage_{0};
  kelvo::CPinnedObjectMatrix palette_matrix_{directory_, CObjectDirectory::kLibrary, 3, 60};
  kelvo::CPinnedObjectMatrix effect_matrix_{directory_, CObjectDirectory::kEffect, 1, 72};
  // The rig's cells as the playbacks read them, the tick's hooks and the
  // entry points; the engine is built from it.
  kelvo::CConsoleEngineWiring engine_wiring_{WiringDeps()};
  kelvo::CPlaybackEngine engine_;
  CEngineThreadBlock engine_block_;
  ConsoleScreenSource screen_source_{engine_block_.Core()};
  // The network senders until the DMX output stage carries them.
  kelvo::CNetworkOutput network_output_{NetworkConfig()};
  kelvo::CPanelSerialLink serial_link_{SerialConfig(), SerialCallbacks()};
  // The console link's watchdog words, shared with the output tick.
  kelvo::LinkWatchdogCounters link_watchdog_;
  kelvo::CConsoleLink console_link_;
  kelvo::CFileTransfer file_transfer_{kelvo::FileTransferConfig::FromSettings()};
  // Output cycles are paced in real time whatever clock the console reads.
  kelvo::SystemClock output_clock_;
  kelvo::COutputTickThread output_tick_;
  // Show 0's warm image, written a few seconds after the show last changed.
  CWarmImageWriter warm_writer_{WarmWriterDeps()};
  bool torn_down_ = false;
  // Set from a screen thread, read by the serial receive thread. A leaf.
  mutable std::mutex touch_mutex_;
  kelvo::CalibrationMatrix touch_calibration_;
  // The zone a touch pressed, until its release lets go of it there.
  std::atomic<std::uint8_t> touched_zone_{kTouchNone};
};

// The published system object, held for one call from another thread (a
// window, a grid, a link). Teardown withdraws the pointer and then waits
// until every holder has let go, so no call runs on an object being torn
// down. get() is null when there is no system object.
class PublishedSystem {
 public:
  PublishedSystem();
  ~PublishedSystem();
  PublishedSystem(const PublishedSystem&) = delete;
  PublishedSystem& operator=(const PublishedSystem&) = delete;
  CConsoleSystem* get() const { return system_; }

 private:
  CConsoleSystem* system_;
};

// Withdraws the published system object and waits for its holders.
void WithdrawPublishedSystem(CConsoleSystem* system);

// The posting paths of the windows and links; each finds the published system
// object and reports false when there is none.
bool OnKeyboardKey(std::uint16_t virtual_key, std::uint32_t down);
bool PostPanelKey(std::uint32_t control, std::uint32_t state, std::uint32_t extra);
bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t extra,
             std::uint8_t auto_release);
bool OnMidiInput(std::uint32_t kind, std::uint32_t data, std::uint8_t velocity);
bool OnSmpteTime(std::uint32_t ms);
bool OnRemoteKey(std::uint32_t control, std::uint8_t state, std::uint32_t extra,
                 std::uint32_t auto_release);
bool ForwardPanelMessage(const std::uint8_t* msg, std::int32_t n);
bool InjectPanelInput(const std::uint8_t* data, std::int32_t n);
