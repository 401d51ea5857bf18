// The "System" window's view of the system object: what the panel's
// messages reach. KelvoVGA's console thread hands it the object it built; the
// in-process test console does the same.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "pc_shell/system_window.h"

class CConsoleSystem;

class SystemWindowConsole final : public ISystemWindowConsole {
 public:
  // `system` may be empty or emptied later (Destroy empties it).
  explicit SystemWindowConsole(std::unique_ptr<CConsoleSystem>& system) : system_(system) {}

  bool Exists() override { return system_ != nullptr; }
  void OnPanelControl(std::int32_t control, std::uint32_t state) override;
  bool OnKeyboardKey(std::uint16_t virtualKey, std::uint32_t down) override;
  bool TextEntryActive() override;
  void PostCharacter(std::int8_t character) override;
  bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t left,
               std::uint8_t releaseToo) override;
  bool FaderRecordsIgnored() override;
  void TakeFaderRecord(std::span<const std::uint8_t> record) override;
  void Destroy() override;
  void RequestFullRepaint() override;

 private:
  std::unique_ptr<CConsoleSystem>& system_;
};
