// What the view reads of the console and hands back to it. KelvoVGA's source
// reaches the published system object for each call (nothing when there is
// none); tests give the view a fake. Reads that need the console or the
// engine held are snapshots taken with try-locks, never waits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input_event.h"
#include "pc_shell/cue_sheet.h"
#include "pc_shell/live_grid_snapshot.h"
#include "pc_shell/map_grids.h"
#include "pc_shell/settings_pages.h"
#include "pc_shell/ukeys_grid.h"
#include "show_data/show_header.h"

class ScreenSurface;

// The console's state behind the title band and the status bar.
struct ViewConsoleState {
  bool blind = false;
  bool exam = false;
  std::string show_name;
  std::string command_line;
  std::string extra_line;
  std::uint8_t grand_master = 255;
  bool blackout = false;
  std::uint16_t rate = 100;
};

class IViewSource {
 public:
  virtual ~IViewSource() = default;
  // False while no system object exists.
  virtual bool Exists() = 0;
  // Takes the system's view-request word, leaving it empty: the console's
  // timer sets bits in it from another thread, and what it sets while an
  // update runs waits there for the next one.
  virtual std::uint32_t TakeRequests() = 0;
  virtual void OrRequests(std::uint32_t bits) = 0;
  virtual ViewConsoleState State() = 0;
  // The engine's lock could not be had, or a change is running.
  virtual bool EngineBusy() = 0;
  virtual LiveGridSnapshot Live() = 0;
  virtual UKeysSnapshot UKeys() = 0;
  virtual QlistSnapshot Qlist() = 0;
  virtual MapSnapshot Map() = 0;
  // A copy of the console screen as last painted; false without a console.
  virtual bool CopyScreen(ScreenSurface& out) = 0;

  // Input from the GUI.
  virtual void PostEvent(const InputEvent& e) = 0;
  virtual void PressPanelRow(std::uint32_t row, std::uint32_t state) = 0;
  virtual bool KeyboardKey(std::uint16_t virtual_key, bool down) = 0;
  virtual bool TextEntryActive() = 0;
  virtual void PostCharacter(char c) = 0;
  // A touch of the console screen with its release.
  virtual void TouchScreen(int x, int y) = 0;
  // The console goes to its home screen, remembering the current one.
  virtual void GoToMainScreen() = 0;
  // The console draws its screen and every view again.
  virtual void RequestFullRedraw() = 0;
  // For the settings sheet: whether scene n is stored, and the SMPTE clock.
  virtual bool SceneExists(std::uint32_t n) = 0;
  virtual SmpteClockBytes Smpte() = 0;
  virtual void SetSmpte(const SmpteClockBytes& clock) = 0;
  // The program's settings record, which the console uses too; it is there
  // with or without a console.
  virtual kelvo::ShowHeader& Header() = 0;
  // Whether the user logged on may change the system options, the right the
  // console's own option screens ask for.
  virtual bool MayChangeSystemOptions() = 0;
  // The console's message line shows this message, as after a refused key.
  virtual void ShowConsoleMessage(MessageCode message) = 0;
};

// The running console's source.
class ConsoleViewSource : public IViewSource {
 public:
  explicit ConsoleViewSource(kelvo::ShowHeader& header) : header_(header) {}
  bool Exists() override;
  std::uint32_t TakeRequests() override;
  void OrRequests(std::uint32_t bits) override;
  ViewConsoleState State() override;
  bool EngineBusy() override;
  LiveGridSnapshot Live() override;
  UKeysSnapshot UKeys() override;
  QlistSnapshot Qlist() override;
  MapSnapshot Map() override;
  bool CopyScreen(ScreenSurface& out) override;
  void PostEvent(const InputEvent& e) override;
  void PressPanelRow(std::uint32_t row, std::uint32_t state) override;
  bool KeyboardKey(std::uint16_t virtual_key, bool down) override;
  bool TextEntryActive() override;
  void PostCharacter(char c) override;
  void TouchScreen(int x, int y) override;
  void GoToMainScreen() override;
  void RequestFullRedraw() override;
  bool SceneExists(std::uint32_t n) override;
  SmpteClockBytes Smpte() override;
  void SetSmpte(const SmpteClockBytes& clock) override;
  kelvo::ShowHeader& Header() override { return header_; }
  bool MayChangeSystemOptions() override;
  void ShowConsoleMessage(MessageCode message) override;

 private:
  kelvo::ShowHeader& header_;
  // No time-code generator runs inside the console: the clock's start and
  // stop are kept here for the sheet and nothing else reads them.
  std::uint8_t smpte_running_ = 0;
};
