// Fader input: on every periodic refresh the changed fader bytes of the
// panel become programmer levels (channel, preset-board and intensity
// faders), parameter values over the selection (parameter faders) or objects
// started on the direct playback (object faders). A fader acts only once it
// has caught the value it controls (pick-up).
#include <algorithm>

#include "controller/console_core.h"
#include "controller/mapper_context.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

using kelvo::ParamValueArray;

namespace {
// Channel faders are panel controls 1..20 and playback faders 23..118, which is 96 faders, the
// largest count PlaybackFaderCount gives. 121 and 122 set the up and down fade times, and 123 and
// 124 are masters A and B.
constexpr std::uint32_t kChannelFaders = 20;
constexpr std::uint32_t kFirstPlaybackFader = 23;
constexpr std::uint32_t kLastPlaybackFader = 118;
constexpr std::uint32_t kUpTimeFader = 121;
constexpr std::uint32_t kDownTimeFader = 122;
constexpr std::uint32_t kMasterA = 123;
constexpr std::uint32_t kMasterB = 124;
constexpr std::uint32_t kLayoutTwoPreset = 1;
constexpr std::uint32_t kLayoutContext = 3;
constexpr std::uint8_t kRedrawScreenAndLamps = 0x05;
constexpr std::uint32_t kEditorChanged = 0x08;
constexpr std::uint32_t kMaxTime = 180000;

// Inclusive range test that accepts the bounds in either order, so Between(5, 9, 3) is true. The
// pick-up test uses it to ask whether the stage value lies on the path from the reference level to
// the fader's position.
bool Between(std::uint32_t s, std::uint32_t a, std::uint32_t b) {
  return (a <= s && s <= b) || (b <= s && s <= a);
}

// The effective master, 0..255: the master as its running fade lets it through.
std::uint32_t EffectiveMaster(std::uint32_t m, const MasterFade& fade, bool down) {
  // q is the fade's progress on a 0..65535 scale. Rising, the master climbs from 0 toward m.
  // Falling, it drops from 255 toward m. For m = 100 at q = 32768, rising gives 50 and falling
  // gives 255 - 77 = 178.
  if (!fade.Running()) return m;
  const std::uint32_t q = fade.Fraction();
  return down ? 255 - (((255 - m) * q) >> 16) : (m * q) >> 16;
}
// The Preset_1 and Preset_2 keys toggle their master's bit: a set bit keeps
// that preset at full whatever its master says.
bool PresetHeldFull(const PanelKeyState& keys, std::uint32_t master) {
  // ToggledControls is an array of 32-bit words, so master 123 is bit 27 of word 3.
  return (keys.ToggledControls[master / 32] >> (master % 32) & 1) != 0;
}
}  // namespace

// Fader bytes below 128 give 0..9921 ms linearly (v = 127 gives 9921). From 128 up the time grows
// quadratically from 10000: v = 200 gives 10000 + 1080 * 72 = 87760. The top of the throw is
// clamped to 180000.
std::uint32_t FaderToTime(std::uint8_t v) {
  if (v < 128) return v * 10000u / 128;
  const std::uint32_t t = 10000 + (15u * v - 1920) * (v - 128u);
  return std::min(t, kMaxTime);
}

// A zero duration counts as already complete. StepMaster caps Elapsed at Duration, so the result
// stays within 0..65535.
std::uint32_t MasterFade::Fraction() const {
  if (Duration == 0) return 65535;
  return static_cast<std::uint32_t>(static_cast<double>(Elapsed) / Duration * 65535.0);
}

// Keeps the fade's progress and changes only its length. A fade at q = 32767 rescaled to 10000
// gets Elapsed 4999, still about halfway.
void MasterFade::Rescale(std::uint32_t duration) {
  if (!Running()) return;
  const std::uint64_t q = Fraction();
  Duration = duration;
  Elapsed = static_cast<std::uint32_t>(duration * q / 65535);
}

// ---- The flash screen ----

// On the flash screen the channel faders set their fixtures' intensity at
// once, as the screen's own fader moves, without waiting to catch a level.
void CConsoleCore::HandFadersToFlashScreen() {
  // Each changed channel fader has its mark cleared before its move goes to OnFlashModeFader. The
  // redraw is asked for only when at least one fader moved.
  bool moved = false;
  for (std::uint32_t f = 1; f <= kChannelFaders; ++f) {
    if (!Panel->IsPanelControlChanged(f)) continue;
    Panel->ClearPanelControlChanged(f);
    InputEvent move{kFnFader, f, 0, 0};
    OnFlashModeFader(&move);
    moved = true;
  }
  if (moved) Display.RedrawMask |= kRedrawScreenAndLamps;
}

// ---- Context ----

std::uint32_t CConsoleCore::PlaybackFaderCount() const {
  // With the playback-select remap on, there are always 20 faders. Otherwise page-size modes 0..4
  // give 0, 24, 48, 72 or 96 faders, and any other mode gives 0.
  if (MapperContext.PlaybackSelectRemap.load() != 0) return 20;
  static constexpr std::uint32_t kByPageSize[] = {0, 24, 48, 72, 96};
  const std::uint32_t mode = Panel->PageSizeMode.load();
  return mode < std::size(kByPageSize) ? kByPageSize[mode] : 0;
}

// When the fixture set or page differs from the last one seen, every fader loses its catch and the
// panel controls are snapshotted again. This forces each fader to pick up the value of its new
// target before it writes.
void CConsoleCore::CheckFaderContext() {
  const std::uint8_t page = PageBytes.Page;
  if (Selections.FixtureSet == Faders.SeenFixtureSet && page == Faders.SeenPage) return;
  Panel->ResetPlaybackFaderCatch();
  Panel->SnapshotPanelControls();
  Faders.SeenFixtureSet = Selections.FixtureSet;
  Faders.SeenPage = page;
  Display.RedrawMask |= kRedrawScreenAndLamps;
}

// Returns 65535 when there is no rig, no fixture list or no valid set. Callers turn that into cell
// 65535, which the bank-count check then skips.
std::uint16_t CConsoleCore::FixtureOfSetSlot(std::uint32_t slot) const {
  if (Rig == nullptr || Rig->Fixtures() == nullptr || Selections.FixtureSet >= Rig->Fixtures()->SetCount())
    return 65535;
  return Rig->FixtureAt(Selections.FixtureSet, slot);
}

// ---- Catch and write ----

bool CConsoleCore::CatchFader(std::uint32_t fader, std::uint32_t reference, std::uint32_t position,
                              std::uint32_t stage, std::uint16_t cell, bool programmer) {
  // Once a fader has caught, it passes without further testing until the catch is reset. Otherwise
  // it catches only if the stage value lies between its reference and its position: with reference
  // 40 and position 90, stage 60 catches but stage 100 does not. A programmer catch zeroes the
  // cell's wheel base and accumulator, which WriteFaderValue relies on.
  if (Panel->IsFaderCaught(fader)) return true;
  if (!Between(stage, reference, position)) return false;
  Panel->SetFaderCaught(fader, true);
  if (programmer) {
    NoteEditorFixture(CellFixture(cell));
    Editor.WheelBase[cell] = 0;
    Editor.WheelAccumulator[cell] = 0;
  }
  return true;
}

// Wide cells take 0..255 spread over 0..65535: 255 becomes 65535 and 128 becomes 32896.
std::uint32_t CConsoleCore::CellLevel(std::uint16_t cell, std::uint32_t level) const {
  return CellIsWide(cell) ? level * 257u : level;
}

bool CConsoleCore::CatchIntensityFader(std::uint32_t fader, std::uint32_t level, std::uint16_t cell,
                                       bool programmer) {
  // The reference and the position are both scaled to the cell's width, so they compare with the
  // stage value in the same units.
  const std::uint32_t reference = CellLevel(cell, Panel->FaderReferenceLevels[fader].load());
  return CatchFader(fader, reference, CellLevel(cell, level), StageValue(cell).value, cell, programmer);
}

// The bookkeeping of the programmer write without its wheel base, which the
// catch has zeroed.
void CConsoleCore::WriteFaderValue(ParamValueArray& target, std::uint16_t cell, std::uint16_t value,
                                   bool programmer) {
  target[cell].value = value;
  if (programmer) MarkProgrammerWrite(cell);
}

void CConsoleCore::WriteFaderLevel(ParamValueArray& target, std::uint16_t cell, std::uint32_t level,
                                   bool programmer) {
  // A zero level removes the programmer entry instead of storing 0. Other levels are clamped to
  // the cell's step range before they are stored.
  if (level == 0) {
    ClearProgrammerEntry(target, cell);
    if (programmer) Dispatch.PendingStateFlags |= kEditorChanged;
    return;
  }
  WriteFaderValue(target, cell, ClampToStepRange(cell, level), programmer);
}

// ---- Channel faders ----

MessageCode CConsoleCore::ProcessChannelFaders() {
  // Fader mode 3 turns the channel faders into parameter faders. Without a fixture set the call
  // fails, and with nothing pending it does nothing.
  if (Panel->FaderMode.load() == 3) return ProcessChannelParameterFaders();
  if (Selections.FixtureSet == kNoFixtureSet) return msg::Error;
  if (Panel->ChannelFadersPending.load() == 0) return msg::Done;
  CheckFaderContext();
  // Fader f drives set slot base + f - 1. With 20 items a page, fader 5 on page 2 drives slot 44.
  const std::uint32_t base = PageItemCount() * PageBytes.Page;
  ParamValueArray& bank = ActiveBank();
  for (std::uint32_t f = 1; f <= 20; ++f) {
    if (!Panel->IsPanelControlChanged(f)) continue;
    const std::uint16_t fixture = FixtureOfSetSlot(base + f - 1);
    const std::uint16_t cell = fixture == 65535 ? 65535 : IntensityCell(fixture);
    // Faders with no fixture or with a cell outside the bank are skipped before their changed mark
    // is cleared.
    if (cell >= bank.Count()) continue;
    const std::uint8_t level = Panel->Level(f);
    // Faders that have not caught are still cleared below, so a move that fails to catch is used
    // up.
    if (CatchIntensityFader(f, level, cell, true)) WriteFaderLevel(bank, cell, CellLevel(cell, level), true);
    Panel->ClearPanelControlChanged(f);
  }
  Display.RedrawMask |= kRedrawScreenAndLamps;
  Panel->ChannelFadersPending.store(0);
  return msg::Done;
}

// Faders first.. (count of them) as parameter faders: the parameter at list
// place base + i over the selected fixtures in selection order.
MessageCode CConsoleCore::RunParameterFaders(std::uint32_t first, std::uint32_t count,
                                             std::atomic<std::uint8_t>& pending, bool last_levels) {
  if (Selections.FixtureSet == kNoFixtureSet) return msg::Error;
  if (pending.load() == 0) return msg::Done;
  CheckFaderContext();
  kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  const std::uint32_t base = PageItemCount() * PageBytes.Page;
  ParamValueArray& bank = ActiveBank();
  // With no selection the loop ends at once, but the pending byte is still cleared below.
  for (std::uint32_t i = 0; i < count && selection != nullptr; ++i) {
    const std::uint32_t f = first + i;
    if (!Panel->IsPanelControlChanged(f)) continue;
    // Fader first + i selects the parameter at list place base + i. Every selected cell with that
    // parameter follows the fader.
    const std::uint16_t id = ParameterBanks.IdAt(base + i);
    bool visited = false;
    for (const std::uint16_t fixture : selection->Order().Ids()) {
      ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
        if (CellParameterId(c) != id || c >= bank.Count()) return;
        visited = true;
        const kelvo::ParameterRecord& p = *Rig->Cells()->Cell(c).parameter;
        const bool wide = CellIsWide(c);
        std::uint32_t stage = StageValue(c).value;
        // Wide stage values are cut to their high byte and raised to at least 1 before the catch
        // test.
        if (wide) stage = std::max<std::uint32_t>(stage >> 8, 1);
        const std::uint32_t position = p.LevelToValue(Panel->Level(f));
        // All cells share fader f's catch flag. Once one cell catches, every later cell of the
        // selection passes at once and takes the value.
        if (!CatchFader(f, p.LevelToValue(Panel->FaderReferenceLevels[f].load()), position, stage, c, true))
          return;
        // The fader's value is widened by 257 for 16-bit cells, then clamped.
        const std::uint16_t value = ClampToStepRange(c, wide ? position * 257 : position);
        WriteFaderValue(bank, c, value, true);
        if (last_levels) Editor.LastLevels[c].value = value;
        // Each write narrows the selection's cells to this parameter and points the wheels at it,
        // so the encoders go on editing what the fader just moved.
        selection->ClearCells();
        selection->SelectParameterCells(id);
        Editor.WheelParameter = id;
      });
    }
    // A fader whose parameter no selected fixture has keeps its changed mark.
    if (visited) Panel->ClearPanelControlChanged(f);
  }
  Display.RedrawMask |= kRedrawScreenAndLamps;
  pending.store(0);
  return msg::Done;
}

MessageCode CConsoleCore::ProcessChannelParameterFaders() {
  // Channel faders 1..20 do not record last levels. The playback version below does.
  return RunParameterFaders(1, 20, Panel->ChannelFadersPending, false);
}

MessageCode CConsoleCore::ProcessPlaybackParameterFaders() {
  // With no playback faders on this layout, the pending byte is just cleared.
  const std::uint32_t n = PlaybackFaderCount();
  if (n < 1) {
    Display.RedrawMask |= kRedrawScreenAndLamps;
    Panel->PlaybackFadersPending.store(0);
    return msg::Done;
  }
  return RunParameterFaders(kFirstPlaybackFader, n, Panel->PlaybackFadersPending, true);
}

// ---- Playback faders ----

MessageCode CConsoleCore::ProcessPlaybackFaders(std::uint32_t elapsed_ms) {
  // In the context layout, mode 0 ignores the faders, mode 3 runs parameters and mode 2 runs
  // objects. In every layout, mode 1 runs intensities, and anything else falls to the preset
  // board.
  if (Panel->PlaybackFadersPending.load() == 0) return msg::Done;
  const std::uint32_t mode = Panel->FaderMode.load(), layout = Panel->FaderLayout.load();
  if (layout == kLayoutContext) {
    if (mode == 0) return msg::Done;
    if (mode == 3) return ProcessPlaybackParameterFaders();
    if (mode == 2) return ProcessObjectFaders();
  }
  if (mode == 1) return ProcessIntensityFaders();
  return ProcessPresetBoard(elapsed_ms);
}

// The object fader f plays: kind and number on the current page; false when
// it plays nothing.
bool CConsoleCore::ObjectOfFader(std::uint32_t f, std::uint32_t& kind, std::uint32_t& number) {
  kelvo::CEngineEntryPoints* e = EntryPoints();
  if (e == nullptr) return false;
  kind = e->DirectObjectType;
  // Fader 23 is item 1 of the page. For kinds 5 and 6, the number is multiplied by 10 and gains
  // 10000 for each unit of the current path number, with a negative path taken as 0. Fader 25 on
  // page 0 with path 2 gives 30 + 20000 = 20030.
  number = PageBytes.Page * PageItemCount() + (f - 22);
  if (kind == 5 || kind == 6) {
    const std::int32_t q = Path.NumberHere();
    number = number * 10 + static_cast<std::uint32_t>(std::max(q, 0)) * 10000;
  } else if (kind == 8) {
    // For kind 8, MakeGroupScene may change both the kind and the number. Its failure means the
    // fader plays nothing.
    if (MakeGroupScene(number, kind) != msg::Done) return false;
  }
  return Directory != nullptr && Directory->FindObject(kind, 0, number) != kNoHandle;
}

MessageCode CConsoleCore::ProcessObjectFaders() {
  kelvo::CPlayback* direct = PlaybackInSlot(kelvo::kDirectSlot);
  bool found_last = false;
  for (std::uint32_t f = kFirstPlaybackFader; f <= kLastPlaybackFader; ++f) {
    if (!Panel->IsPanelControlChanged(f) || Panel->Level(f) == 0) continue;
    kelvo::CPlayback* holder = nullptr;
    // Looks along the chain starting at the direct playback for a playback already driven by this
    // fader.
    for (kelvo::CPlayback* p = direct; p != nullptr && holder == nullptr; p = p->Next())
      if (p->FaderNumber() == f) holder = p;
    // The value is overwritten for each fader with a nonzero level, so only the last such fader
    // decides the outcome below.
    found_last = holder != nullptr;
    if (holder != nullptr) {
      // A playback raised again from zero is moved to the chain's end, unless it is the direct
      // playback itself.
      if (Panel->FaderReferenceLevels[f].load() == 0 && holder != direct) direct->MoveToChainEnd(holder);
      continue;
    }
    std::uint32_t kind = 0, number = 0;
    if (ObjectOfFader(f, kind, number))
      EntryPoints()->PlayDirect(static_cast<std::uint8_t>(f), kind, number, 1, false);
  }
  // The pending byte is cleared only when that last fader already had a playback. Otherwise the
  // next refresh runs this pass again.
  if (found_last) {
    Panel->SnapshotPlaybackFaders();
    Panel->PlaybackFadersPending.store(0);
  }
  return msg::Done;
}

// Whether the playback faders' levels go into the programmer (with its
// bookkeeping) rather than the fader-level array.
bool CConsoleCore::PlaybackFadersProgram(bool context_rule) const {
  // The Faders_As_Editor flag always sends levels to the programmer. The preset board passes
  // false, so only that flag decides for it.
  if (Header->HasFlag(kelvo::SystemFlag::Faders_As_Editor)) return true;
  return context_rule && Panel->FaderLayout.load() == kLayoutContext &&
         (CurrentModeTraits().Type & 0x1) == 0 && Flags.ViewFlag == 0;
}

MessageCode CConsoleCore::ProcessIntensityFaders() {
  if (Selections.FixtureSet == kNoFixtureSet || Modes.CurrentMode.load() != 46) return msg::Error;
  CheckFaderContext();
  const bool programmer = PlaybackFadersProgram(true);
  ParamValueArray& target = programmer ? ActiveBank() : Editor.FaderBank;
  // Only the context layout pages the playback faders. Other layouts map fader i to set slot i.
  const std::uint32_t base =
      Panel->FaderLayout.load() == kLayoutContext ? PageItemCount() * PageBytes.Page : 0;
  const std::uint32_t n = PlaybackFaderCount();
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t f = kFirstPlaybackFader + i;
    if (!Panel->IsPanelControlChanged(f)) continue;
    const std::uint16_t fixture = FixtureOfSetSlot(base + i);
    const std::uint16_t cell = fixture == 65535 ? 65535 : IntensityCell(fixture);
    if (cell >= target.Count()) continue;
    const std::uint8_t level = Panel->Level(f);
    if (CatchIntensityFader(f, level, cell, programmer)) {
      if (level == 0 || !programmer) {
        WriteFaderLevel(target, cell, 0, programmer);
      } else {
        // A nonzero programmer level is written, and its linked fixtures are marked as well.
        WriteFaderLevel(target, cell, CellLevel(cell, level), true);
        MarkLinkedFixtures(cell);
      }
    }
    Panel->ClearPanelControlChanged(f);
  }
  Display.RedrawMask |= kRedrawScreenAndLamps;
  // The pending byte is not cleared here.
  Panel->SnapshotPlaybackFaders();
  return msg::Done;
}

// ---- The preset board ----

void CConsoleCore::ReadTimeFaders() {
  // A new up time rescales both fades while keeping how far along each one is. A new down time
  // rescales only a fade that is falling, trying A before B.
  if (Panel->IsPanelControlChanged(kUpTimeFader)) {
    Faders.UpTime = FaderToTime(Panel->Level(kUpTimeFader));
    Display.RedrawMask |= 0x08;
    Faders.FadeA.Rescale(Faders.UpTime);
    Faders.FadeB.Rescale(Faders.UpTime);
    Panel->ClearPanelControlChanged(kUpTimeFader);
  }
  if (Panel->IsPanelControlChanged(kDownTimeFader)) {
    Faders.DownTime = FaderToTime(Panel->Level(kDownTimeFader));
    Display.RedrawMask |= 0x08;
    if (Faders.FadeA.Running() && (Faders.Direction & FaderInputState::kMasterADown))
      Faders.FadeA.Rescale(Faders.DownTime);
    else if (Faders.FadeB.Running() && (Faders.Direction & FaderInputState::kMasterBDown))
      Faders.FadeB.Rescale(Faders.DownTime);
    Panel->ClearPanelControlChanged(kDownTimeFader);
  }
}

bool CConsoleCore::StepMaster(std::uint32_t control, MasterFade& fade, std::uint32_t down_bit,
                              std::uint32_t elapsed_ms) {
  // Returns false when the master did not move. Any move returns true, so the preset board
  // recomputes every level.
  if (!Panel->IsPanelControlChanged(control)) return false;
  const std::uint8_t level = Panel->Level(control);
  const std::uint8_t reference = Panel->FaderReferenceLevels[control].load();
  // Leaving the full position starts a falling fade with the down time. Leaving zero starts a
  // rising fade with the up time. A fade already running just advances, capped at its duration.
  if (!fade.Running() && reference == 255 && level < 255) {
    Faders.Direction |= down_bit;
    fade = {Faders.DownTime, 0};
  } else if (!fade.Running() && reference == 0 && level > 0) {
    Faders.Direction &= ~down_bit;
    fade = {Faders.UpTime, 0};
  } else if (fade.Running()) {
    fade.Elapsed = std::min(fade.Duration, fade.Elapsed + elapsed_ms);
  }
  return true;
}

// Wide layout: level = fader × master / 255, so 200 with a master of 128 gives 100. A rising fade
// scales this by its progress, halving it at halfway. A falling fade lets the master drop from 255
// toward its position, so the level begins at the fader's own value.
std::uint32_t CConsoleCore::WideLevel(std::uint32_t i) const {
  const std::uint32_t v = Panel->Level(kFirstPlaybackFader + i), m = Panel->Level(kMasterA);
  if (PresetHeldFull(PanelKeys, kMasterA)) return v;
  const MasterFade& fade = Faders.FadeA;
  if (!fade.Running()) return v * m / 255;
  const std::uint32_t q = fade.Fraction();
  if (!(Faders.Direction & FaderInputState::kMasterADown)) return (v * m / 255) * q / 65535;
  return v * (m + (255 - m) * (65535 - q) / 65535) / 255;
}

std::uint32_t CConsoleCore::TwoPresetLevel(std::uint32_t i, std::uint32_t n) const {
  // Fader i and fader i + h share the position pos. a comes from the first half of the board and b
  // from the second.
  const std::uint32_t h = n / 2, pos = i % h;
  const std::uint32_t a = Panel->Level(kFirstPlaybackFader + pos);
  const std::uint32_t b = Panel->Level(kFirstPlaybackFader + h + pos);
  const std::uint32_t m_a = Panel->Level(kMasterA), m_b = Panel->Level(kMasterB);
  const bool a_down = (Faders.Direction & FaderInputState::kMasterADown) != 0;
  const bool b_down = (Faders.Direction & FaderInputState::kMasterBDown) != 0;
  const bool a_rules = a >= b;
  // The higher of the two presets chooses whose master and fade drive the crossfade. That master
  // is taken to 16 bits and adjusted by its running fade.
  const MasterFade& fade = a_rules ? Faders.FadeA : Faders.FadeB;
  std::uint64_t big_m = (a_rules ? m_a : m_b) * 257u;
  if (fade.Running()) {
    const std::uint64_t q = fade.Fraction();
    big_m = (a_rules ? a_down : b_down) ? 65535 - (((65535 - big_m) * q) >> 16) : (big_m * q) >> 16;
  }
  const std::uint32_t high = a_rules ? a : b, low = a_rules ? b : a;
  // x blends the lower preset toward the higher one by the master. With a = 200, b = 100 and
  // master A at 128, big_m = 32896 and x = 100 + 50 = 150.
  const std::uint32_t x =
      big_m == 65535 ? high : low + static_cast<std::uint32_t>(((high - low) * big_m) >> 16);
  const std::uint32_t e_a = EffectiveMaster(m_a, Faders.FadeA, a_down);
  const std::uint32_t e_b = EffectiveMaster(m_b, Faders.FadeB, b_down);
  // Each preset is scaled by its own effective master. With a = 200 and e_a = 128, a2 = 100. If b
  // = 100 with its master at full, the level becomes min(200, 150) = 150.
  const std::uint32_t a2 = e_a < 255 ? (a * e_a * 257) >> 16 : a;
  const std::uint32_t b2 = e_b < 255 ? (b * e_b * 257) >> 16 : b;
  std::uint32_t level = std::min(a2 + b2, x);
  // A preset toggled full raises the result to at least its own fader's level.
  if (PresetHeldFull(PanelKeys, kMasterA)) level = std::max(level, a);
  if (PresetHeldFull(PanelKeys, kMasterB)) level = std::max(level, b);
  return level;
}

// The intensity cell fader position `position` of the board drives; 65535
// when none.
std::uint16_t CConsoleCore::BoardCell(std::uint32_t position) const {
  // The board always reads fixture set 0, whatever set is selected.
  if (Rig == nullptr || Rig->Fixtures() == nullptr || Rig->Fixtures()->SetCount() == 0) return 65535;
  const std::uint16_t fixture = Rig->FixtureAt(0, position);
  return fixture == 65535 ? 65535 : IntensityCell(fixture);
}

MessageCode CConsoleCore::ProcessPresetBoard(std::uint32_t elapsed_ms) {
  const bool programmer = PlaybackFadersProgram(false);
  ParamValueArray& target = programmer ? ActiveBank() : Editor.FaderBank;
  ReadTimeFaders();
  const bool a = StepMaster(kMasterA, Faders.FadeA, FaderInputState::kMasterADown, elapsed_ms);
  const bool b = StepMaster(kMasterB, Faders.FadeB, FaderInputState::kMasterBDown, elapsed_ms);
  const std::uint32_t n = PlaybackFaderCount();
  // A change on either master marks every playback fader, so each one's level is recomputed under
  // the new master.
  if (a || b)
    for (std::uint32_t i = 0; i < n; ++i) Panel->MarkPanelControlChanged(kFirstPlaybackFader + i);
  const bool two_preset = Panel->FaderLayout.load() == kLayoutTwoPreset;
  const std::uint32_t h = two_preset ? n / 2 : n;
  const std::uint32_t page_base =
      Header->HasFlag(kelvo::SystemFlag::Paging_Faders) ? DisplayPages.ChannelPage(PageBytes) * PageItemCount() : 0;
  // When h is 0 the loop does nothing. That happens with no faders, or with a single fader in the
  // two-preset layout.
  for (std::uint32_t i = 0; i < n && h != 0; ++i) {
    const std::uint32_t f = kFirstPlaybackFader + i;
    if (!Panel->IsPanelControlChanged(f)) continue;
    // In the two-preset layout both halves drive the same cell, and both compute the same combined
    // level for it.
    const std::uint16_t cell = BoardCell((two_preset ? i % h : i) + page_base);
    if (cell >= target.Count()) continue;
    const std::uint32_t level = two_preset ? TwoPresetLevel(i, n) : WideLevel(i);
    if (CatchIntensityFader(f, level, cell, programmer)) {
      WriteFaderLevel(target, cell, CellLevel(cell, level), programmer);
      // Nonzero levels are also kept as last levels, copied from what was actually stored after
      // clamping.
      if (level != 0) Editor.LastLevels[cell].value = target[cell].value;
    }
    Panel->ClearPanelControlChanged(f);
  }
  // A running fade keeps its master marked as changed, so the next refresh advances it. The
  // pending byte is cleared only when both fades have finished.
  const bool a_ended = !Faders.FadeA.Running(), b_ended = !Faders.FadeB.Running();
  if (a_ended) Panel->ClearPanelControlChanged(kMasterA);
  if (b_ended) Panel->ClearPanelControlChanged(kMasterB);
  Display.RedrawMask |= kRedrawScreenAndLamps;
  Panel->SnapshotPlaybackFaders();
  if (a_ended && b_ended) Panel->PlaybackFadersPending.store(0);
  return msg::Done;
}

// ---- Lamps ----

std::uint8_t CConsoleCore::EditorFixtureLevel(std::uint32_t fixture) const {
  const kelvo::FixtureRecord* record = Rig != nullptr ? Rig->Fixture(fixture) : nullptr;
  // Reads bank B when the edit playback is loaded and bank A otherwise. It returns 0 for an
  // unknown fixture or a start cell outside the bank.
  const ParamValueArray& bank = IsEditPlaybackLoaded() ? Editor.BankB : Editor.BankA;
  if (record == nullptr || record->StartCell >= bank.Count()) return 0;
  const std::uint16_t v = bank[record->StartCell].value;
  // A wide value gives its high byte, and a narrow one is capped at 255.
  return static_cast<std::uint8_t>(CellIsWide(record->StartCell) ? v >> 8 : std::min<std::uint16_t>(v, 255));
}
