/*
 * Builds and reads the records both programs exchange: fader level bytes, the console index each
 * fader byte lands on, the lamp record's byte pairs and the fixed key table. It also handles the
 * SHIFT latch and the LCD frame, raw or deflated with zlib. SendPanelTick sends one tick's parts
 * to the panel's LCD window in a fixed order. Only PanelKeySender keeps state between calls (its
 * latch); every other function works on its arguments alone.
 */
#include "platform/link/panel_link.h"

#include <algorithm>

#include <zlib.h>

#include "platform/link/link_transport.h"

namespace kelvo::link {

// The slider is clamped and divided by 128, so 0 gives 255 and 32767 gives 255 - 255 = 0. An
// inverted fader flips the position first, so its value 0 gives 0.
std::uint8_t FaderLevel(std::uint16_t sliderValue, bool inverted) {
  const unsigned v = std::min<unsigned>(sliderValue, kSliderMax);
  const unsigned position = inverted ? kSliderMax - v : v;
  return static_cast<std::uint8_t>(255 - position / 128);
}

std::array<std::uint8_t, kFaderRecordSize> BuildFaderRecord(
    const std::array<std::uint16_t, kFaderCount>& sliders) {
  // Slider 20 goes to byte 0, which shifts sliders 0..19 up one byte; from index 21 on, slider and
  // byte indices agree again. Only slider 52 is read inverted.
  std::array<std::uint8_t, kFaderRecordSize> record{};
  record[0] = FaderLevel(sliders[20], false);
  for (std::size_t i = 0; i < 20; ++i) record[1 + i] = FaderLevel(sliders[i], false);
  for (std::size_t i = 21; i < 52; ++i) record[i] = FaderLevel(sliders[i], false);
  record[52] = FaderLevel(sliders[52], true);
  return record;
}

// For n = 53, byte 47 is the first of the last six (47 + 6 >= 53) and lands on 47 + 125 - 53 =
// 119; byte 52 lands on 124. For n = 200, byte 150 keeps index 150, which is past 127, so the
// answer is -1.
int FaderRecordTargetIndex(std::size_t i, std::size_t n) {
  std::size_t target = i;
  if (n >= 6 && i + 6 >= n) target = i + 125 - n;
  return target < kPanelControlCount ? static_cast<int>(target) : -1;
}

// The result always has kLedRecordSize bytes: entries past kLedEntryCount are dropped, and missing
// ones stay zero (lamp::Off, colour 0).
std::vector<std::uint8_t> EncodeLedRecord(std::span<const LedEntry> entries) {
  std::vector<std::uint8_t> out(kLedRecordSize, 0);
  const std::size_t n = std::min(entries.size(), kLedEntryCount);
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = entries[i].state;
    out[2 * i + 1] = entries[i].colour;
  }
  return out;
}

// An odd trailing byte is ignored, and entries of out beyond n keep their old values.
std::size_t DecodeLedRecord(std::span<const std::uint8_t> bytes, std::span<LedEntry> out) {
  const std::size_t n = std::min(bytes.size() / 2, out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = LedEntry{bytes[2 * i], bytes[2 * i + 1]};
  return n;
}

namespace {
using L = PanelLamp;
// Each row's code equals its index, which lets FindPanelKey index the table directly. The rows
// with an empty control (58..60) can never be matched by name.
constexpr PanelKeyInfo kKeys[] = {
    {0, "ComBo", "B.O.", L::LedButton},
    {1, "ComPageUp", "Page Up", L::None},
    {2, "ComPb", "PB", L::LedButton},
    {3, "ComSnap", "Snap", L::LedButton},
    {4, "ComChase", "Step/ Chase", L::LedButton},
    {5, "ComSolo", "Solo", L::LedButton},
    {6, "ComShow", "Qlist/ Cue", L::LedButton},
    {7, "ComScene", "Scene", L::LedButton},
    {8, "ComPause", "", L::LedButton},  // its face is a pause symbol
    {9, "ComEdit", "Edit", L::LedButton},
    {10, "ComGo", "GO", L::LedButton},
    {11, "ComArrow", "<--->", L::LedButton},
    {12, "ComControl", "Control", L::LedButton},
    {13, "ComPlus", "+", L::None},
    {14, "ComMinus", "--", L::None},
    {15, "ComShift", "Shift", L::None},
    {16, "ComExtra", "Extra/ Dim", L::LedButton},
    {17, "ComChan", "Chan", L::LedButton},
    {18, "ComPark", "Test/ Park", L::None},
    {19, "ComML", "Spot", L::LedButton},
    {20, "ComSetup", "Patch/Setup", L::LedButton},
    {21, "ComGroup", "Group", L::LedButton},
    {22, "ComFocus", "F", L::LedButton},
    {23, "ComColor", "C", L::LedButton},
    {24, "ComBeam", "B", L::LedButton},
    {25, "Whl1", "", L::None},
    {26, "Whl2", "", L::None},
    {27, "Whl3", "", L::None},
    {28, "ComSysRate", "Rate", L::LedButton},
    {29, "ComHelp", "View/Help", L::LedButton},
    {30, "Joystick", "", L::None},
    {31, "Joystick", "", L::None},
    {32, "Joystick", "", L::None},
    {33, "Joystick", "", L::None},
    {34, "ComXLock", "X", L::LedButtonAndLed},
    {35, "ComYLock", "Y", L::LedButtonAndLed},
    {36, "ComRate", "Rate", L::LedButton},
    {37, "ComDelete", "Delete", L::None},
    {38, "ComReset", "Reset", L::None},
    {39, "ComLib", "Lib", L::None},
    {40, "ComEffect", "Effect", L::None},
    {41, "ComStore", "Store", L::LedButton},
    {42, "ComStoreNext", "Store+", L::None},
    {43, "ComThru", "--->", L::None},
    {44, "ComEnter", "Enter", L::None},
    {45, "ComAt", "@", L::LedButton},
    {46, "ComFull", "Full", L::None},
    {47, "ComZero", "Zero", L::None},
    {48, "ComFree", "All/ Free", L::LedButton},
    {49, "ComLatch", "Latch", L::LedButton},
    {50, "ComAB", "Select", L::LedButton},
    {51, "ComHold", "Hold", L::LedButton},
    {52, "ComBack", "Back", L::None},
    {53, "ComGRAB", "", L::None},
    {54, "ComGrabFlash", "", L::None},
    {55, "ComPresets1Flash", "", L::None},
    {56, "ComPresets2Flash", "", L::None},
    {57, "ComMode", "", L::None},
    {58, "", "", L::Led},  // lamps only: the fader page LEDs
    {59, "", "", L::Led},
    {60, "", "", L::Led},
    {61, "Com0", "0", L::None},
    {62, "Com1", "1", L::None},
    {63, "Com2", "2", L::None},
    {64, "Com3", "3", L::None},
    {65, "Com4", "4", L::None},
    {66, "Com5", "5", L::None},
    {67, "Com6", "6", L::None},
    {68, "Com7", "7", L::None},
    {69, "Com8", "8", L::None},
    {70, "Com9", "9", L::None},
    {71, "ComDot", ".", L::None},
    {72, "ComCE", "Clear/CE", L::None},
    {73, "ComBlind", "Blind", L::LedButton},
    {74, "ComUpdate", "Update", L::LedButton},
    {75, "ComSlash", "/", L::None},
    {76, "ComOn", "On", L::None},
    {77, "ComRelease", "Rel", L::None},
    {78, "ComMouse", "Mouse", L::None},
    {79, "ComNext", "Next", L::None},
    {80, "ComPrev", "Prev", L::None},
    {81, "ComPageDown", "Page Down", L::None},
    {82, "ComSubm", "Subm", L::LedButton},
    {83, "ComTime", "Time", L::LedButton},
    {84, "ComCopy", "Move/Copy", L::None},
    {85, "ComText", "Text", L::None},
};
}  // namespace

std::span<const PanelKeyInfo> PanelKeyTable() { return kKeys; }

// Codes from 86 on, the fader keys among them, are not in the table and give null.
const PanelKeyInfo* FindPanelKey(std::uint16_t code) {
  return code < std::size(kKeys) ? &kKeys[code] : nullptr;
}

// While latched, a release of any key but SHIFT is followed by a SHIFT release, and presses pass
// straight through. After PressShiftButton, a press and release of GO gives the sink (15,1),
// (10,1), (10,0), (15,0).
void PanelKeySender::SendPanelKey(std::uint16_t code, std::uint16_t state) {
  // Decided before the key goes out: this release ends the latch.
  const bool releaseShift = state == 0 && code != panel_key::Shift && latched_;
  sink_(code, state);
  if (releaseShift) {
    sink_(panel_key::Shift, 0);
    latched_ = false;
  }
}

void PanelKeySender::PressShiftButton() {
  // The latch is set before the press goes out, so the press itself cannot end it.
  latched_ = true;
  SendPanelKey(panel_key::Shift, 1);
}

EncodedLcdFrame EncodeLcdFrame(const LcdFrame& frame, bool deflate) {
  std::vector<std::uint8_t> raw;
  raw.reserve(kLcdFrameSize);
  // The palette goes first as r, g, b triples, followed by the pixels row by row.
  for (const Rgb& c : frame.palette) {
    raw.push_back(c.r);
    raw.push_back(c.g);
    raw.push_back(c.b);
  }
  raw.insert(raw.end(), frame.pixels.begin(), frame.pixels.end());
  // Pads with zeros or cuts off, so that exactly kLcdFrameSize bytes are encoded whatever the
  // pixel vector's length.
  raw.resize(kLcdFrameSize, 0);
  if (!deflate) return {0, std::move(raw)};

  // compressBound gives compress2's worst-case output, and size comes back as the bytes actually
  // written. If compression fails, the raw frame is sent with lparam 0 instead.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_SPEED) != Z_OK)
    return {0, std::move(raw)};
  packed.resize(size);
  return {1, std::move(packed)};
}

bool DecodeLcdFrame(std::int64_t lparam, std::span<const std::uint8_t> data, LcdFrame& out) {
  // The frame is built in a local buffer, so `out` is written only after every check has passed.
  std::vector<std::uint8_t> raw;
  if (lparam == 0) {
    if (data.size() != kLcdFrameSize) return false;
    raw.assign(data.begin(), data.end());
  } else if (lparam == 1) {
    raw.resize(kLcdFrameSize);
    uLongf size = static_cast<uLongf>(raw.size());
    // uncompress refuses output beyond the buffer, so a hostile stream cannot
    // grow past one frame.
    if (uncompress(raw.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK ||
        size != kLcdFrameSize)
      return false;
  } else {
    return false;
  }
  // The first 3 * 10 = 30 bytes are the palette; the remaining 76,800 are the pixels.
  for (std::size_t i = 0; i < kLcdPaletteSize; ++i)
    out.palette[i] = Rgb{raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
  out.pixels.assign(raw.begin() + 3 * kLcdPaletteSize, raw.end());
  return true;
}

void SendPanelTick(const RemoteWindow& lcd, const PanelTick& tick) {
  // A missing or dead window makes the whole tick a no-op.
  if (!lcd) return;
  // Each part is sent with Send, which waits for its reply before the next part goes out; that
  // keeps the panel's order: screen, lamps, fader page, cues.
  if (tick.screen) lcd.Send(wm::LcdFrame, 0, tick.screen->lparam, tick.screen->data);
  const std::vector<std::uint8_t> lamps = EncodeLedRecord(tick.lamps);
  // The lamp record goes as CopyData to the System window id, with lParam 0.
  lcd.Send(wm::CopyData, window_id::System, 0, lamps);
  lcd.Send(panel_msg::FaderPage, tick.pageNumber, tick.faderPage);
  // CueDisplayValue turns kNoCue into 0, so a missing cue is shown as 0.
  lcd.Send(panel_msg::CueDisplays, CueDisplayValue(tick.cueA), CueDisplayValue(tick.cueB));
}

}  // namespace kelvo::link
