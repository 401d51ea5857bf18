/*
 * Builds the painter's ScreenContent from the core's published screen. ReadScreen refreshes its
 * own copy first, then copies the soft keys, wheels, grid, message and both text lines, bounding
 * every text copy so each destination ends terminated and zero-filled.
 */
#include "controller/screens/console_screen_source.h"

#include <cstring>

#include "controller/console_context.h"
#include "renderer/display_page.h"

namespace {
// Labels end at their terminator or at the field's text part, whichever
// comes first; the bytes after it carry other data.
template <std::size_t N>
void CopyLabel(char (&dst)[kScreenLabelSize], const char (&src)[N], std::size_t textPart) {
  // For a 25-byte text part in a larger field, at most 25 bytes are scanned.
  std::size_t n = strnlen(src, textPart < N ? textPart : N);
  if (n > kScreenLabelSize - 1) n = kScreenLabelSize - 1;
  std::memcpy(dst, src, n);
  // The zero fill leaves no bytes from the label read before.
  std::memset(dst + n, 0, kScreenLabelSize - n);
}

// The painter keeps a terminated copy of the line's text.
template <std::size_t N>
void CopyLine(char (&dst)[kCommandLineSize], const char (&src)[N]) {
  // The limit is one under the smaller size, so a terminator always fits.
  std::size_t n = strnlen(src, (N < kCommandLineSize ? N : kCommandLineSize) - 1);
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, kCommandLineSize - n);
}
}  // namespace

void ConsoleScreenSource::ReadScreen(ScreenContent& out) {
  // Everything below reads screen_, so this copy must be refreshed first.
  core_.ReadPublishedScreen(screen_);
  std::uint32_t codes[kSoftKeyZones];
  for (int k = 0; k < kSoftKeyZones; ++k) {
    const SoftKeySlot& slot = screen_.SoftKeys[k];
    out.SoftKeys[k].FunctionCode = slot.Function;
    CopyLabel(out.SoftKeys[k].Label, slot.Label, 25);
    out.SoftKeys[k].Style = slot.Marks;
    codes[k] = slot.Function;
  }
  for (int w = 0; w < kWheelZones; ++w) {
    const WheelSlot& slot = screen_.WheelSlots[w];
    CopyLabel(out.Wheels[w].Label, slot.Label, 25);
    out.Wheels[w].Style = slot.Marks;
  }
  out.HasGrid = true;
  out.Grid = screen_.Grid;
  out.Message = screen_.Message;
  out.SideColumnsFree = SideColumnsFreeFor(codes) ? 1 : 0;
  out.HasCommandLine = true;
  CopyLine(out.CommandLine, screen_.CommandLine);
  CopyLine(out.ExtraLine, screen_.ExtraLine);
  // This is read live from the core's atomic, not from the published copy.
  out.ProgressFlag = core_.ProgressFlag.load();
  out.CommandLineCentred = screen_.CommandLineCentred;
}
