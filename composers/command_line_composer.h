// The command line as the console composes it on every refresh that asks
// for it: the screen's mode word, the object path the keys have built, the
// prompt of the current screen and the number being typed. While setup is
// open it is the setup screen's prompt and the patch selections instead.
#pragma once

#include <cstdint>

#include "controller/console_context.h"

class CCommandLineComposer {
 public:
  explicit CCommandLineComposer(CConsoleContext& core) : core_(core) {}
  CCommandLineComposer(const CCommandLineComposer&) = delete;
  CCommandLineComposer& operator=(const CCommandLineComposer&) = delete;

  // The composer of a core.
  static CCommandLineComposer& Of(CConsoleContext& core) { return core.Units.Get<CCommandLineComposer>(); }
  static const CCommandLineComposer& Of(const CConsoleContext& core) { return core.Units.Get<CCommandLineComposer>(); }

  // Rebuilds the command line from the mode, the object path and the typed
  // entry; the periodic refresh calls it on redraw-mask bit 0x08.
  void ComposeCommandLine();
  // "TEACH SMPTE:" and the SMPTE time on the extra line while the time shows;
  // run by every periodic refresh.
  void ComposeSmpteLine();

 private:
  // The pieces of the line (command_line_composer.cpp).
  void ComposeModePrefix();
  void ComposeObjectPath();
  void ComposeLevelNumber(std::uint32_t level);
  // False when the prompt kind ends the line.
  bool ComposePromptWord();
  bool ComposeEditorPrompt();
  bool ComposeCopyPrompt();
  void ComposeTail();
  void AppendFixtureSelection();
  void AppendNumberSelection();
  void AppendCueNumber(std::uint32_t n);
  std::uint32_t LinkCue() const;
  std::uint32_t CueLoopCount() const;
  void AppendTypedEntry();
  void AppendAddressSelection(const kelvo::CChannelSelection& addresses);
  // "Dimmer" and the addresses of the patch working copy, or of the
  // console's own selection while no copy is open.
  void AppendPatchAddressSelection();
  void AppendTimingPrompt();
  void AppendChaseRate(std::uint8_t parameter);
  void AppendWheelValue();
  void AppendWheelLabel(const WheelSlot& slot);
  void AppendParameterChange();
  void AppendEffectFieldValue(std::uint32_t field);
  void AppendRates();
  void AppendSubmasterLevel();
  // A rate as the screens show it: "Hold", "Cut" or the percentage.
  void AppendRatePercent(std::uint32_t percent);
  void AppendABMarker();
  // A copy, move or exchange has its source and AT was pressed for its target.
  bool CopyTargetEntered() const;
  void AppendTypedNumber();
  std::uint16_t ShownParameter() const;
  void AppendParameterName(std::uint16_t code);

  // The setup screens' prompt (setup_prompt.cpp).
  void ComposeSetupPrompt();
  void AppendSetupValue();
  void AppendAddressSelectionText();
  void AppendPatchSelectionText(bool name_alone);

  CConsoleContext& core_;
};
