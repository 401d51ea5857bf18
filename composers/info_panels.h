// The text panels that the setup and timing screens show in the info area
// instead of cells: settings, versions, the network ports, the clock and the
// time tables of the scene, step and cue time editors. They only read the
// console's state and write the info text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controller/console_context.h"
#include "show_data/time_pairs.h"

class CInfoPanels {
 public:
  explicit CInfoPanels(CConsoleContext& core) : core_(core) {}
  CInfoPanels(const CInfoPanels&) = delete;
  CInfoPanels& operator=(const CInfoPanels&) = delete;

  // The panels of a core.
  static CInfoPanels& Of(CConsoleContext& core) { return core.Units.Get<CInfoPanels>(); }
  static const CInfoPanels& Of(const CConsoleContext& core) { return core.Units.Get<CInfoPanels>(); }

  void ShowDiagInfo();
  void ShowSoundToLightSettings();
  void ShowMidiSettings();
  void ShowSmpteSettings();
  void ShowSettingsMenu();
  void ShowVersions();
  void ShowNetworkSettings();
  void ShowTimeSettings();
  void ShowScrollDisplayHelp();
  // The time editors' tables. The cue time editor's bank is its part (9999
  // the object's own times), the field its selector.
  void ShowBankTimeEditor();
  void ShowCueTimeEditor();
  // A time as the tables write it, in at most `width` characters.
  void FormatFadeTime(std::uint32_t value, std::size_t width);

 private:
  bool IsEditedTimeField(std::uint32_t row, std::uint32_t bits) const;
  void AppendTimeTableHead();
  void AppendTimeRow(const char* label, std::uint32_t row, std::uint32_t fade_bits,
                     std::uint32_t delay_bits, const kelvo::TimePair& pair);
  void AppendBankTimeRows(const kelvo::TimePair* pairs);

  CConsoleContext& core_;
};
