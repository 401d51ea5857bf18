// Fader input: on every periodic refresh the changed fader bytes of the
// panel become programmer levels (channel, preset-board and intensity
// faders), parameter values over the selection (parameter faders) or objects
// started on the direct playback (object faders). A fader acts only once it
// has caught the value it controls (pick-up).
#include "features/fader_input/fader_input.h"

#include <algorithm>

#include "controller/mapper_context.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/programmer/programmer.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

using kelvo::ParamValueArray;

namespace {
// Channel faders are numbered 1 to 20, and FlashScreenLevels is indexed by that number directly.
constexpr std::uint32_t kChannelFaders = 20;
// Playback faders 23 to 118 are 96 controls, the most that the largest page size below can use.
constexpr std::uint32_t kFirstPlaybackFader = 23;
constexpr std::uint32_t kLastPlaybackFader = 118;
// Control numbers of the time faders and the two masters, which follow the playback faders.
constexpr std::uint32_t kUpTimeFader = 121;
constexpr std::uint32_t kDownTimeFader = 122;
constexpr std::uint32_t kMasterA = 123;
constexpr std::uint32_t kMasterB = 124;
// Values of the panel's FaderLayout: two-preset splits the playback faders into halves, and
// context pages them with the display page.
constexpr std::uint32_t kLayoutTwoPreset = 1;
constexpr std::uint32_t kLayoutContext = 3;
// Cap for FaderToTime, reached from fader value 235 on.
constexpr std::uint32_t kMaxTime = 180000;

// Inclusive range test in either order: Between(5, 8, 3) and Between(5, 3, 8) are both true.
bool Between(std::uint32_t s, std::uint32_t a, std::uint32_t b) {
  return (a <= s && s <= b) || (b <= s && s <= a);
}

// The effective master, 0..255: the master as its running fade lets it through.
std::uint32_t EffectiveMaster(std::uint32_t m, const MasterFade& fade, bool down) {
  if (!fade.Running()) return m;
  const std::uint32_t q = fade.Fraction();
  // q runs from 0 to 65535. A rising master climbs from 0 toward m, and a falling one drops from
  // 255 toward m. For m 100 at q 32768, rising gives 50 and falling gives 255 - 77 = 178.
  return down ? 255 - (((255 - m) * q) >> 16) : (m * q) >> 16;
}
// The Preset_1 and Preset_2 keys toggle their master's bit: a set bit keeps
// that preset at full whatever its master says.
bool PresetHeldFull(const PanelKeyState& keys, std::uint32_t master) {
  // Reads bit master % 32 of word master / 32: master 123 reads word 3, bit 27.
  return (keys.ToggledControls[master / 32] >> (master % 32) & 1) != 0;
}
}  // namespace

std::uint32_t FaderToTime(std::uint8_t v) {
  // Below 128 the time is linear up to 10000: value 64 gives 5000.
  if (v < 128) return v * 10000u / 128;
  // 15v - 1920 is 15(v - 128), so this is 10000 + 15(v - 128)^2. That gives 10000 at 128 and 87760
  // at 200, and passes the cap near the top.
  const std::uint32_t t = 10000 + (15u * v - 1920) * (v - 128u);
  return std::min(t, kMaxTime);
}

std::uint32_t MasterFade::Fraction() const {
  // A zero-length fade counts as done at full fraction, so there is no division by zero.
  if (Duration == 0) return 65535;
  return static_cast<std::uint32_t>(static_cast<double>(Elapsed) / Duration * 65535.0);
}

void MasterFade::Rescale(std::uint32_t duration) {
  if (!Running()) return;
  const std::uint64_t q = Fraction();
  // The fraction is taken before Duration changes, and it is kept. Half way through a 4000 fade (q
  // 32767), rescaled to 10000, Elapsed becomes 4999. The 64-bit product holds 180000 × 65535,
  // which is beyond 32 bits.
  Duration = duration;
  Elapsed = static_cast<std::uint32_t>(duration * q / 65535);
}

// ---- The refresh ----

void CFaderInput::RefreshFaderInput(std::uint32_t elapsed_ms) {
  // Off the flash screen the levels are only noted, so entering the screen later does not count
  // the faders' present positions as moves.
  if (core_.Modes.CurrentMode.load() == screen::kFlashAndHighlight)
    HandFadersToFlashScreen();
  else
    NoteFlashScreenLevels();
  const kelvo::ShowHeader& header = *core_.Services.Header;
  // With paging faders, a page or fixture-set change resets the catch before any fader is read.
  if (header.HasFlag(kelvo::SystemFlag::Paging_Faders)) CheckFaderContext();
  const std::uint32_t fader_mode = core_.Services.Panel->FaderMode.load();
  // The refresh has no one to answer: faders that cannot act now (no fixture
  // set chosen) change nothing, and every refresh reads them again.
  if (fader_mode == 1 || fader_mode == 3) {
    static_cast<void>(ProcessChannelFaders());
    // A pending flag still raised after the pass, because there was no fixture set or a record
    // landed during it, leads to a fresh snapshot of the panel controls.
    if (core_.Services.Panel->ChannelFadersPending.load()) core_.Services.Panel->SnapshotPanelControls();
  }
  static_cast<void>(ProcessPlaybackFaders(elapsed_ms));
  if (core_.Services.Panel->PanelControlChanges[0].load() & 1u) {
    core_.Display.RedrawMask |= redraw::kLamps;
    // fetch_and clears only bit 0, so any other change bit raised meanwhile by another writer
    // stays.
    core_.Services.Panel->PanelControlChanges[0].fetch_and(~1u);
    core_.Services.Shell->RequestGrandMasterRedraw();
  }
}

// ---- The flash screen ----

// On the flash screen the channel faders set their fixtures' intensity at
// once, as the screen's own fader moves, without waiting to catch a level.
// A move is a level that differs from the one seen before: the change bits
// belong to the engine's tick, which moves the playbacks on the same faders
// and may take them before this refresh runs.
void CFaderInput::HandFadersToFlashScreen() {
  bool moved = false;
  for (std::uint32_t f = 1; f <= kChannelFaders; ++f) {
    const std::uint8_t level = core_.Services.Panel->Level(f);
    // Indexed by fader number, so entry 0 is never used here.
    if (level == state_.FlashScreenLevels[f]) continue;
    state_.FlashScreenLevels[f] = level;
    InputEvent move{kFnFader, f, 0, 0};
    // A fader on the flash screen shows no message; a move it refuses changes nothing.
    static_cast<void>(core_.RunScreenHandler(screen::kFlashAndHighlight, &move));
    moved = true;
  }
  // One redraw for the whole pass, and only when some fader moved.
  if (moved) core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
}

void CFaderInput::NoteFlashScreenLevels() {
  for (std::uint32_t f = 1; f <= kChannelFaders; ++f) state_.FlashScreenLevels[f] = core_.Services.Panel->Level(f);
}

// ---- Context ----

std::uint32_t CFaderInput::PlaybackFaderCount() const {
  // A playback-select remap gives 20 faders whatever the page size.
  if (core_.MapperContext.PlaybackSelectRemap.load() != 0) return 20;
  static constexpr std::uint32_t kByPageSize[] = {0, 24, 48, 72, 96};
  const std::uint32_t mode = core_.Services.Panel->PageSizeMode.load();
  // Page-size mode picks 0, 24, 48, 72 or 96 faders; an unknown mode gives none.
  return mode < std::size(kByPageSize) ? kByPageSize[mode] : 0;
}

void CFaderInput::CheckFaderContext() {
  const std::uint8_t page = core_.PageBytes.Page;
  // Nothing to do while the fixture set and page stay as last seen.
  if (core_.Selections.FixtureSet == state_.SeenFixtureSet && page == state_.SeenPage) return;
  // Faders must catch again after a context change, since the values they would drive now belong
  // to other fixtures or items.
  core_.Services.Panel->ResetPlaybackFaderCatch();
  core_.Services.Panel->SnapshotPanelControls();
  state_.SeenFixtureSet = core_.Selections.FixtureSet;
  state_.SeenPage = page;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
}

std::uint16_t CFaderInput::FixtureOfSetSlot(std::uint32_t slot) const {
  // 65535 means no fixture: no rig, no fixture table, or a fixture set the table does not hold.
  if (core_.Services.Rig == nullptr || core_.Services.Rig->Fixtures() == nullptr || core_.Selections.FixtureSet >= core_.Services.Rig->Fixtures()->SetCount())
    return 65535;
  return core_.Services.Rig->FixtureAt(core_.Selections.FixtureSet, slot);
}

// ---- Catch and write ----

bool CFaderInput::CatchFader(std::uint32_t fader, std::uint32_t reference, std::uint32_t position,
                             std::uint32_t stage, std::uint16_t cell, bool programmer) {
  // A fader already caught writes straight away.
  if (core_.Services.Panel->IsFaderCaught(fader)) return true;
  // Otherwise it catches only once the live stage value lies between the reference and the new
  // position. Reference 50, stage 120 and position 130 catches; position 100 does not.
  if (!Between(stage, reference, position)) return false;
  core_.Services.Panel->SetFaderCaught(fader, true);
  if (programmer) {
    CProgrammer::Of(core_).NoteEditorFixture(core_.Services.RigCells.CellFixture(cell));
    CProgrammer::Of(core_).ResetWheelOfCell(cell);
  }
  return true;
}

std::uint32_t CFaderInput::CellLevel(std::uint16_t cell, std::uint32_t level) const {
  // A 16-bit cell takes level × 257, so 255 becomes 65535 and 0 stays 0.
  return core_.Services.RigCells.CellIsWide(cell) ? level * 257u : level;
}

bool CFaderInput::CatchIntensityFader(std::uint32_t fader, std::uint32_t level, std::uint16_t cell,
                                      bool programmer) {
  // Reference and level are widened like the cell, so both compare with the stage value on its own
  // scale.
  const std::uint32_t reference = CellLevel(cell, core_.Services.Panel->FaderReferenceLevels[fader].load());
  return CatchFader(fader, reference, CellLevel(cell, level), core_.Services.RigCells.StageValue(cell).value, cell, programmer);
}

// The bookkeeping of the programmer write without its wheel base, which the
// catch has zeroed.
void CFaderInput::WriteFaderValue(ParamValueArray& target, std::uint16_t cell, std::uint16_t value,
                                  bool programmer) {
  target[cell].value = value;
  if (programmer) CProgrammer::Of(core_).MarkProgrammerWrite(cell);
}

void CFaderInput::WriteFaderLevel(ParamValueArray& target, std::uint16_t cell, std::uint32_t level,
                                  bool programmer) {
  // Level 0 removes the entry rather than storing a zero value.
  if (level == 0) {
    CProgrammer::Of(core_).ClearProgrammerEntry(target, cell);
    if (programmer) core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
    return;
  }
  // Non-zero levels are clamped to the cell's step range before they are written.
  WriteFaderValue(target, cell, core_.Services.RigCells.ClampToStepRange(cell, level), programmer);
}

// ---- Channel faders ----

MessageCode CFaderInput::ProcessChannelFaders() {
  if (core_.Services.Panel->FaderMode.load() == 3) return ProcessChannelParameterFaders();
  // Without a fixture set, the pending flag is left raised, so the faders are tried again at the
  // next refresh.
  if (core_.Selections.FixtureSet == kNoFixtureSet) return msg::Error;
  // The flag is taken before the faders are read: a record that lands while
  // they are worked on raises it again, so the next refresh takes that move.
  if (core_.Services.Panel->ChannelFadersPending.exchange(0) == 0) return msg::Done;
  CheckFaderContext();
  // Fader f drives set slot base + f - 1: with 24 items per page, fader 1 on page 2 reaches slot
  // 48.
  const std::uint32_t base = core_.PageItemCount() * core_.PageBytes.Page;
  ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  for (std::uint32_t f = 1; f <= 20; ++f) {
    if (!core_.Services.Panel->IsPanelControlChanged(f)) continue;
    const std::uint16_t fixture = FixtureOfSetSlot(base + f - 1);
    const std::uint16_t cell = fixture == 65535 ? 65535 : core_.Services.RigCells.IntensityCell(fixture);
    // Also skips 65535 for an empty slot; the change bit stays set.
    if (cell >= bank.Count()) continue;
    // Cleared before the level is read, so a move after the read marks it again.
    core_.Services.Panel->ClearPanelControlChanged(f);
    const std::uint8_t level = core_.Services.Panel->Level(f);
    // A fader not yet caught writes nothing. Its bit is already cleared, so only another move
    // brings it back.
    if (CatchIntensityFader(f, level, cell, true)) WriteFaderLevel(bank, cell, CellLevel(cell, level), true);
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  return msg::Done;
}

// Faders first.. (count of them) as parameter faders: the parameter at list
// place base + i over the selected fixtures in selection order.
MessageCode CFaderInput::RunParameterFaders(std::uint32_t first, std::uint32_t count,
                                            std::atomic<std::uint8_t>& pending, bool last_levels) {
  if (core_.Selections.FixtureSet == kNoFixtureSet) return msg::Error;
  // Taken before the faders are read, as the channel faders' flag is.
  if (pending.exchange(0) == 0) return msg::Done;
  CheckFaderContext();
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  const std::uint32_t base = core_.PageItemCount() * core_.PageBytes.Page;
  ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  // The loop also stops at once when there is no working selection.
  for (std::uint32_t i = 0; i < count && selection != nullptr; ++i) {
    const std::uint32_t f = first + i;
    if (!core_.Services.Panel->IsPanelControlChanged(f)) continue;
    // Takes the parameter at list place base + i; every selected fixture's cell of that parameter
    // follows the fader.
    const std::uint16_t id = CProgrammer::Of(core_).ParameterBanks().IdAt(base + i);
    // The level this pass takes; a record that lands after it is marked again below.
    const std::uint8_t level = core_.Services.Panel->Level(f);
    bool visited = false;
    for (const std::uint16_t fixture : selection->Order().Ids()) {
      core_.Services.RigCells.ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
        if (core_.Services.RigCells.CellParameterId(c) != id || c >= bank.Count()) return;
        visited = true;
        const kelvo::ParameterRecord& p = *core_.Services.Rig->Cells()->Cell(c).parameter;
        const bool wide = core_.Services.RigCells.CellIsWide(c);
        std::uint32_t stage = core_.Services.RigCells.StageValue(c).value;
        // The wide stage is cut to its high byte, at least 1, to compare with the 8-bit position
        // from LevelToValue.
        if (wide) stage = std::max<std::uint32_t>(stage >> 8, 1);
        const std::uint32_t position = p.LevelToValue(level);
        // The first cell to catch marks the fader caught, so later cells in the same pass write
        // without a test.
        if (!CatchFader(f, p.LevelToValue(core_.Services.Panel->FaderReferenceLevels[f].load()), position, stage, c, true))
          return;
        // Wide cells take position × 257 before the step-range clamp.
        const std::uint16_t value = core_.Services.RigCells.ClampToStepRange(c, wide ? position * 257 : position);
        WriteFaderValue(bank, c, value, true);
        if (last_levels) CProgrammer::Of(core_).NoteLastLevel(c, value);
        // Each write narrows the selection to this parameter's cells and points the wheels at it.
        selection->ClearCells();
        selection->SelectParameterCells(id);
        CProgrammer::Of(core_).SetWheelParameter(id);
      });
    }
    // The bit is cleared only when some selected fixture had the parameter; otherwise the move
    // waits for a later refresh. A level that changed since it was read marks the fader again.
    if (visited) {
      core_.Services.Panel->ClearPanelControlChanged(f);
      if (core_.Services.Panel->Level(f) != level) core_.Services.Panel->MarkPanelControlChanged(f);
    }
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  return msg::Done;
}

MessageCode CFaderInput::ProcessChannelParameterFaders() {
  // Channel faders used as parameter faders do not note last levels; the playback faders do.
  return RunParameterFaders(1, 20, core_.Services.Panel->ChannelFadersPending, false);
}

MessageCode CFaderInput::ProcessPlaybackParameterFaders() {
  const std::uint32_t n = PlaybackFaderCount();
  // With no playback faders, the pending flag is dropped so that it does not stay raised.
  if (n < 1) {
    core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
    core_.Services.Panel->PlaybackFadersPending.store(0);
    return msg::Done;
  }
  return RunParameterFaders(kFirstPlaybackFader, n, core_.Services.Panel->PlaybackFadersPending, true);
}

// ---- Playback faders ----

MessageCode CFaderInput::ProcessPlaybackFaders(std::uint32_t elapsed_ms) {
  // Nothing is done until a playback fader record raises the pending flag.
  if (core_.Services.Panel->PlaybackFadersPending.load() == 0) return msg::Done;
  const std::uint32_t mode = core_.Services.Panel->FaderMode.load(), layout = core_.Services.Panel->FaderLayout.load();
  // The context layout chooses by mode. Mode 1 in any layout gives intensity faders, and every
  // other case falls to the preset board.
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
bool CFaderInput::ObjectOfFader(std::uint32_t f, std::uint32_t& kind, std::uint32_t& number) {
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  if (e == nullptr) return false;
  kind = e->DirectObjectType;
  // Fader 23 is item 1 of the page: on page 1 with 24 items, fader 23 gives number 25.
  number = core_.PageBytes.Page * core_.PageItemCount() + (f - 22);
  if (kind == kelvo::entry::kDirectCue || kind == kelvo::entry::kDirectQlistCue) {
    const std::int32_t q = core_.Path.NumberHere();
    // Cue numbers are scaled by 10 and offset by 10000 times the current NumberHere() value. Item
    // 25 with value 3 gives 30250, and a negative value counts as 0.
    number = number * 10 + static_cast<std::uint32_t>(std::max(q, 0)) * 10000;
  } else if (kind == kelvo::entry::kDirectGroup) {
    // Groups go through MakeGroupScene with kind and number; any answer but Done means the fader
    // plays nothing.
    if (MakeGroupScene(number, kind) != msg::Done) return false;
  }
  return core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(kind, 0, number) != kNoHandle;
}

MessageCode CFaderInput::ProcessObjectFaders() {
  kelvo::CPlayback* direct = core_.PlaybackInSlot(kelvo::kDirectSlot);
  bool found_last = false;
  MessageCode result = msg::Done;
  for (std::uint32_t f = kFirstPlaybackFader; f <= kLastPlaybackFader; ++f) {
    // Only faders that moved and are above 0 are looked at.
    if (!core_.Services.Panel->IsPanelControlChanged(f) || core_.Services.Panel->Level(f) == 0) continue;
    kelvo::CPlayback* holder = nullptr;
    // Walks the chain from the direct playback, looking for one already on fader f.
    for (kelvo::CPlayback* p = direct; p != nullptr && holder == nullptr; p = p->Next())
      if (p->FaderNumber() == f) holder = p;
    // Overwritten for each fader looked at, so after the loop it tells about the last one only.
    found_last = holder != nullptr;
    if (holder != nullptr) {
      // A held fader whose reference is 0, and which is not the chain's head, moves to the chain's
      // end.
      if (core_.Services.Panel->FaderReferenceLevels[f].load() == 0 && holder != direct) direct->MoveToChainEnd(holder);
      continue;
    }
    std::uint32_t kind = 0, number = 0;
    if (!ObjectOfFader(f, kind, number)) continue;
    // A fader whose object cannot play leaves the others to play theirs.
    const MessageCode played = core_.EntryPoints()->PlayDirect(static_cast<std::uint8_t>(f), kind, number, 1, false);
    // The last failure is the one returned.
    if (msg::IsFailure(played)) result = played;
  }
  // Only then is the pending flag dropped; otherwise the next refresh looks at the faders again.
  if (found_last) {
    core_.Services.Panel->SnapshotPlaybackFaders();
    core_.Services.Panel->PlaybackFadersPending.store(0);
  }
  return result;
}

// Whether the playback faders' levels go into the programmer (with its
// bookkeeping) rather than the fader-level array.
bool CFaderInput::PlaybackFadersProgram(bool context_rule) const {
  // The Faders_As_Editor header flag always sends levels to the programmer. Without it, the
  // caller's rule, the context layout, a non-playback mode and ViewFlag 0 are all needed.
  if (core_.Services.Header->HasFlag(kelvo::SystemFlag::Faders_As_Editor)) return true;
  return context_rule && core_.Services.Panel->FaderLayout.load() == kLayoutContext &&
         (core_.CurrentModeTraits().Type & kModePlayback) == 0 && core_.Flags.ViewFlag == 0;
}

MessageCode CFaderInput::ProcessIntensityFaders() {
  // Needs a fixture set and the editor screen; otherwise the pending flag is left raised.
  if (core_.Selections.FixtureSet == kNoFixtureSet || core_.Modes.CurrentMode.load() != screen::kEditor) return msg::Error;
  CheckFaderContext();
  const bool programmer = PlaybackFadersProgram(true);
  ParamValueArray& target = programmer ? CProgrammer::Of(core_).ActiveBank() : CProgrammer::Of(core_).FaderBank();
  // Only the context layout pages the faders; other layouts start at slot 0.
  const std::uint32_t base =
      core_.Services.Panel->FaderLayout.load() == kLayoutContext ? core_.PageItemCount() * core_.PageBytes.Page : 0;
  const std::uint32_t n = PlaybackFaderCount();
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t f = kFirstPlaybackFader + i;
    if (!core_.Services.Panel->IsPanelControlChanged(f)) continue;
    const std::uint16_t fixture = FixtureOfSetSlot(base + i);
    const std::uint16_t cell = fixture == 65535 ? 65535 : core_.Services.RigCells.IntensityCell(fixture);
    if (cell >= target.Count()) continue;
    // Cleared before the level is read, so a move after the read marks it again.
    core_.Services.Panel->ClearPanelControlChanged(f);
    const std::uint8_t level = core_.Services.Panel->Level(f);
    if (CatchIntensityFader(f, level, cell, programmer)) {
      if (level == 0 || !programmer) {
        WriteFaderLevel(target, cell, 0, programmer);
      } else {
        WriteFaderLevel(target, cell, CellLevel(cell, level), true);
        // A non-zero programmer write also marks the fixtures linked to the cell.
        CProgrammer::Of(core_).MarkLinkedFixtures(cell);
      }
    }
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  // The pending flag is not cleared here, so ProcessPlaybackFaders comes back here while it stays
  // raised.
  core_.Services.Panel->SnapshotPlaybackFaders();
  return msg::Done;
}

// ---- The preset board ----

void CFaderInput::ReadTimeFaders() {
  if (core_.Services.Panel->IsPanelControlChanged(kUpTimeFader)) {
    // A new up time rescales both fades, keeping how far each has gone; a fade that is not running
    // is left alone.
    state_.UpTime = FaderToTime(core_.Services.Panel->Level(kUpTimeFader));
    core_.Display.RedrawMask |= redraw::kCommandLine;
    state_.FadeA.Rescale(state_.UpTime);
    state_.FadeB.Rescale(state_.UpTime);
    core_.Services.Panel->ClearPanelControlChanged(kUpTimeFader);
  }
  if (core_.Services.Panel->IsPanelControlChanged(kDownTimeFader)) {
    state_.DownTime = FaderToTime(core_.Services.Panel->Level(kDownTimeFader));
    core_.Display.RedrawMask |= redraw::kCommandLine;
    // A new down time rescales only a falling fade, master A first: when both fall, B keeps its
    // old time.
    if (state_.FadeA.Running() && (state_.Direction & FaderInputState::kMasterADown))
      state_.FadeA.Rescale(state_.DownTime);
    else if (state_.FadeB.Running() && (state_.Direction & FaderInputState::kMasterBDown))
      state_.FadeB.Rescale(state_.DownTime);
    core_.Services.Panel->ClearPanelControlChanged(kDownTimeFader);
  }
}

bool CFaderInput::StepMaster(std::uint32_t control, MasterFade& fade, std::uint32_t down_bit,
                             std::uint32_t elapsed_ms) {
  if (!core_.Services.Panel->IsPanelControlChanged(control)) return false;
  const std::uint8_t level = core_.Services.Panel->Level(control);
  const std::uint8_t reference = core_.Services.Panel->FaderReferenceLevels[control].load();
  // A master that is not fading starts a fade when its reference sits at an end and the level has
  // left it. Reference 255 with a lower level starts a falling fade over DownTime; reference 0
  // with a higher level starts a rising one over UpTime.
  if (!fade.Running() && reference == 255 && level < 255) {
    state_.Direction |= down_bit;
    fade = {state_.DownTime, 0};
  } else if (!fade.Running() && reference == 0 && level > 0) {
    state_.Direction &= ~down_bit;
    fade = {state_.UpTime, 0};
  } else if (fade.Running()) {
    // A running fade steps by the elapsed time and stops at its duration.
    fade.Elapsed = std::min(fade.Duration, fade.Elapsed + elapsed_ms);
  }
  // True for any change of the master, even one that starts no fade.
  return true;
}

std::uint32_t CFaderInput::WideLevel(std::uint32_t i) const {
  const std::uint32_t v = core_.Services.Panel->Level(kFirstPlaybackFader + i), m = core_.Services.Panel->Level(kMasterA);
  // Held full by its key, the fader gives its own level whatever master A says.
  if (PresetHeldFull(core_.PanelKeys, kMasterA)) return v;
  const MasterFade& fade = state_.FadeA;
  // With no fade, fader 200 under master 128 gives 200 × 128 / 255 = 100.
  if (!fade.Running()) return v * m / 255;
  const std::uint32_t q = fade.Fraction();
  if (!(state_.Direction & FaderInputState::kMasterADown)) return (v * m / 255) * q / 65535;
  // When falling, the master reads from 255 down to m as q grows, so the level starts at the
  // fader's own.
  return v * (m + (255 - m) * (65535 - q) / 65535) / 255;
}

std::uint32_t CFaderInput::TwoPresetLevel(std::uint32_t i, std::uint32_t n) const {
  // Fader i and its partner in the other half share pos: with 48 faders h is 24, and i 30 reads
  // faders 29 and 53.
  const std::uint32_t h = n / 2, pos = i % h;
  const std::uint32_t a = core_.Services.Panel->Level(kFirstPlaybackFader + pos);
  const std::uint32_t b = core_.Services.Panel->Level(kFirstPlaybackFader + h + pos);
  const std::uint32_t m_a = core_.Services.Panel->Level(kMasterA), m_b = core_.Services.Panel->Level(kMasterB);
  const bool a_down = (state_.Direction & FaderInputState::kMasterADown) != 0;
  const bool b_down = (state_.Direction & FaderInputState::kMasterBDown) != 0;
  const bool a_rules = a >= b;
  const MasterFade& fade = a_rules ? state_.FadeA : state_.FadeB;
  // The higher fader of the pair rules. Its master is widened to 16 bits and eased by its running
  // fade, the same way EffectiveMaster does.
  std::uint64_t big_m = (a_rules ? m_a : m_b) * 257u;
  if (fade.Running()) {
    const std::uint64_t q = fade.Fraction();
    big_m = (a_rules ? a_down : b_down) ? 65535 - (((65535 - big_m) * q) >> 16) : (big_m * q) >> 16;
  }
  const std::uint32_t high = a_rules ? a : b, low = a_rules ? b : a;
  const std::uint32_t x =
      big_m == 65535 ? high : low + static_cast<std::uint32_t>(((high - low) * big_m) >> 16);
  const std::uint32_t e_a = EffectiveMaster(m_a, state_.FadeA, a_down);
  const std::uint32_t e_b = EffectiveMaster(m_b, state_.FadeB, b_down);
  const std::uint32_t a2 = e_a < 255 ? (a * e_a * 257) >> 16 : a;
  const std::uint32_t b2 = e_b < 255 ? (b * e_b * 257) >> 16 : b;
  // Each fader is also scaled by its own effective master, and the sum is capped by x. For a 200
  // and b 100, with both masters at 255 and no fades, the sum of 300 is capped to x, which is 200.
  std::uint32_t level = std::min(a2 + b2, x);
  if (PresetHeldFull(core_.PanelKeys, kMasterA)) level = std::max(level, a);
  // A preset held full by its key lifts the level to at least that preset's fader.
  if (PresetHeldFull(core_.PanelKeys, kMasterB)) level = std::max(level, b);
  return level;
}

// The intensity cell fader position `position` of the board drives; 65535
// when none.
std::uint16_t CFaderInput::BoardCell(std::uint32_t position) const {
  // The board always takes fixtures from set 0, not from the selected set.
  if (core_.Services.Rig == nullptr || core_.Services.Rig->Fixtures() == nullptr || core_.Services.Rig->Fixtures()->SetCount() == 0) return 65535;
  const std::uint16_t fixture = core_.Services.Rig->FixtureAt(0, position);
  return fixture == 65535 ? 65535 : core_.Services.RigCells.IntensityCell(fixture);
}

MessageCode CFaderInput::ProcessPresetBoard(std::uint32_t elapsed_ms) {
  // Passes false, so only the Faders_As_Editor flag sends the board to the programmer.
  const bool programmer = PlaybackFadersProgram(false);
  ParamValueArray& target = programmer ? CProgrammer::Of(core_).ActiveBank() : CProgrammer::Of(core_).FaderBank();
  ReadTimeFaders();
  const bool a = StepMaster(kMasterA, state_.FadeA, FaderInputState::kMasterADown, elapsed_ms);
  const bool b = StepMaster(kMasterB, state_.FadeB, FaderInputState::kMasterBDown, elapsed_ms);
  const std::uint32_t n = PlaybackFaderCount();
  // A master change marks every playback fader, so all levels are worked out again under the new
  // master.
  if (a || b)
    for (std::uint32_t i = 0; i < n; ++i) core_.Services.Panel->MarkPanelControlChanged(kFirstPlaybackFader + i);
  // Taken before the faders are read, as each fader's change bit is: a
  // record that lands while they are worked on raises it again.
  core_.Services.Panel->PlaybackFadersPending.store(0);
  const bool two_preset = core_.Services.Panel->FaderLayout.load() == kLayoutTwoPreset;
  // In two-preset, both halves drive the same cells. The h != 0 test in the loop keeps i % h from
  // dividing by zero.
  const std::uint32_t h = two_preset ? n / 2 : n;
  const std::uint32_t page_base =
      core_.Services.Header->HasFlag(kelvo::SystemFlag::Paging_Faders) ? core_.DisplayPages.ChannelPage(core_.PageBytes) * core_.PageItemCount() : 0;
  for (std::uint32_t i = 0; i < n && h != 0; ++i) {
    const std::uint32_t f = kFirstPlaybackFader + i;
    if (!core_.Services.Panel->IsPanelControlChanged(f)) continue;
    const std::uint16_t cell = BoardCell((two_preset ? i % h : i) + page_base);
    if (cell >= target.Count()) continue;
    core_.Services.Panel->ClearPanelControlChanged(f);
    const std::uint32_t level = two_preset ? TwoPresetLevel(i, n) : WideLevel(i);
    if (CatchIntensityFader(f, level, cell, programmer)) {
      WriteFaderLevel(target, cell, CellLevel(cell, level), programmer);
      // The last level noted is the value actually written, after clamping and widening.
      if (level != 0) CProgrammer::Of(core_).NoteLastLevel(cell, target[cell].value);
    }
  }
  const bool a_ended = !state_.FadeA.Running(), b_ended = !state_.FadeB.Running();
  // A master's change bit stays while its fade runs, so StepMaster advances the fade at the next
  // refresh.
  if (a_ended) core_.Services.Panel->ClearPanelControlChanged(kMasterA);
  if (b_ended) core_.Services.Panel->ClearPanelControlChanged(kMasterB);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  core_.Services.Panel->SnapshotPlaybackFaders();
  // A master's fade steps on at the next refresh.
  if (!a_ended || !b_ended) core_.Services.Panel->PlaybackFadersPending.store(1);
  return msg::Done;
}
