#include "engine/console_engine_wiring.h"

#include <utility>

#include "engine/pot_controls.h"
#include "engine/pot_faders.h"
#include "engine/rate_curve.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
// A cell index is 16 bits and 0xFFFF means none.
constexpr std::size_t kMaxCells = 0xFFFF;
// Event types that name a cue.
constexpr std::uint32_t kLastCueEventType = 1;
}  // namespace

std::uint8_t CellAttributes(std::uint32_t flags, std::uint32_t type, bool has_fine) {
  std::uint8_t a = 0;
  if (flags & param_flag::Ltp) a |= cell_attr::kLtp;
  if (flags & param_flag::Resolution) a |= cell_attr::kResolution;
  if (type == 3) a |= cell_attr::kIntensity;
  if (flags & param_flag::Track) a |= cell_attr::kTrack;
  if (flags & param_flag::JmpOnFade) a |= cell_attr::kJmpOnFade;
  if (flags & param_flag::Invert) a |= cell_attr::kInvert;
  if (has_fine) a |= cell_attr::kFine;
  return a;
}

void CEngineRigTables::Clear() {
  lpr_.clear();
  fixtures_.clear();
  devices_.clear();
  pairs_.clear();
  fade_.clear();
  ltp_.clear();
  attributes_.clear();
}

MessageCode CEngineRigTables::Build(std::span<const RigCellSource> cells,
                                    std::span<const LprFixtureInfo> fixtures,
                                    std::span<const LprDeviceInfo> devices) {
  Clear();
  if (cells.size() > kMaxCells) return msg::Error;
  fixtures_.assign(fixtures.begin(), fixtures.end());
  devices_.assign(devices.begin(), devices.end());
  // Every pair in one block, reserved first so the spans into it stay put.
  std::size_t pair_count = 0;
  for (const RigCellSource& c : cells) pair_count += c.pairs.size();
  pairs_.reserve(pair_count);
  lpr_.reserve(cells.size());
  fade_.reserve(cells.size());
  ltp_.reserve(cells.size());
  attributes_.reserve(cells.size());
  for (const RigCellSource& c : cells) {
    const std::size_t first = pairs_.size();
    pairs_.insert(pairs_.end(), c.pairs.begin(), c.pairs.end());
    const std::span<const DmxAddressPair> own(pairs_.data() + first, c.pairs.size());
    const bool fine = !c.pairs.empty() && c.pairs.front().fine != kNoAddress;
    const std::uint8_t attr = CellAttributes(c.flags, c.type, fine);
    LprCellInfo l;
    l.type = c.type;
    l.code = c.parameter;
    l.fixture = c.fixture;
    l.exc_from_lib = (c.flags & param_flag::ExcFromLib) != 0;
    l.wide = (c.flags & param_flag::Resolution) != 0;
    lpr_.push_back(l);
    FadeCellInfo f;
    f.attributes = attr;
    f.type = static_cast<std::uint8_t>(c.type < 3 ? c.type : 3);
    f.parameter = c.parameter;
    f.min_value = c.min_value;
    f.max_value = c.max_value;
    f.pairs = own;
    fade_.push_back(f);
    ltp_.push_back(LtpCellInfo{attr, c.min_value, c.max_value, own});
    attributes_.push_back(attr);
  }
  return msg::Done;
}

CConsoleEngineWiring::CConsoleEngineWiring(EngineWiringDeps deps)
    : deps_(std::move(deps)), events_(*deps_.dir) {}

CConsoleEngineWiring::~CConsoleEngineWiring() = default;

ShowHeader& CConsoleEngineWiring::Header() const {
  return deps_.header ? *deps_.header : TheShowHeader();
}

PlaybackContext CConsoleEngineWiring::Context() const {
  PlaybackContext ctx;
  ctx.dir = deps_.dir;
  ctx.header = deps_.header;
  ctx.clock = deps_.clock;
  ctx.stage = deps_.stage;
  ctx.engine = engine_;
  ctx.rig = tables_.View();
  ctx.cell_attributes = tables_.Attributes();
  ctx.fade_cells = tables_.FadeCells();
  ctx.changed_slots = engine_ ? &engine_->ChangedSlots : nullptr;
  ctx.cell_count = tables_.CellCount();
  return ctx;
}

void CConsoleEngineWiring::FireEvent(const EventEntry& e) {
  if (entries_ && e.RecordId != EventEntry::kNone && e.Type <= kLastCueEventType)
    entries_->ArmTimedCue(e.RecordId);
}

PlaybackEngineDeps CConsoleEngineWiring::EngineDeps() {
  if (deps_.stage) deps_.stage->SetLtpCells(tables_.LtpCells());
  PlaybackEngineDeps deps;
  deps.clock = deps_.clock;
  deps.header = deps_.header;
  deps.stage = deps_.stage;
  deps.cell_count = tables_.CellCount();
  // Made from the tables as they stand when the slot is created, so a
  // ResetForPatch after a rebuild gives playbacks over the new rig.
  deps.make_playback = [this](const PlaybackSlotSetup& setup) {
    return CPlayback::Factory(Context())(setup);
  };
  AttachEventsPlayer(deps.hooks, events_, [this](const EventEntry& e) { FireEvent(e); });
  deps.hooks.pot_faders = [this] {
    if (pot_faders_) pot_faders_();
  };
  deps.hooks.cue_follow = [this] {
    if (entries_) entries_->CueFollow();
  };
  deps.hooks.rate_curve = [](std::uint32_t position) {
    return static_cast<std::uint16_t>(RatePercentFromPosition(position));
  };
  return deps;
}

MessageCode CConsoleEngineWiring::Attach(CPlaybackEngine& engine) {
  engine_ = &engine;
  EngineEntryDeps e;
  e.engine = &engine;
  e.dir = deps_.dir;
  e.header = deps_.header;
  e.stage = deps_.stage;
  e.rig = tables_.View();
  e.view_updates = deps_.view_updates;
  // The keys see the settings and SHIFT the fader road reads.
  e.pot_key = [this](CPlayback& pot, std::uint32_t key, bool pressed, bool solo, bool latch) {
    CPlaybackControls c(pot);
    return PotKey(c, control_env_ ? control_env_() : PotControlEnv{}, key, pressed, solo, latch);
  };
  e.controls.step_rate = [](CPlayback& pot, std::int32_t delta, bool effect) {
    CPlaybackControls c(pot);
    return effect ? StepEffectRate(c, delta) : StepRate(c, delta);
  };
  e.controls.set_rate = [](CPlayback& pot, std::uint32_t percent, bool effect) -> std::uint32_t {
    CPlaybackControls c(pot);
    if (!effect) return SetRatePercent(c, percent);
    // The effect rate can only be put back to 100 %.
    return percent == kRateNormal ? ResetEffectRate(c) : 0;
  };
  e.controls.step_soft_level = [](CPlayback& pot, std::int32_t delta) {
    CPlaybackControls c(pot);
    StepSoftLevel(c, delta);
  };
  e.controls.step_submaster = [](CPlayback& pot, std::int32_t delta) {
    CPlaybackControls c(pot);
    StepSubMaster(c, delta);
  };
  e.controls.toggle_direction = [](CPlayback& pot) {
    CPlaybackControls c(pot);
    return ToggleDirection(c);
  };
  auto entries = std::make_unique<CEngineEntryPoints>(std::move(e));
  PotFaderRoad road = EngineFaderRoad(engine, *entries, Header(), deps_.shift);
  EngineTickHooks hooks;
  {
    CPlaybackEngine::BusyScope busy(engine);
    entries_ = std::move(entries);
    control_env_ = road.env;
    AttachPotFaders(hooks, std::move(road));
    pot_faders_ = std::move(hooks.pot_faders);
  }
  // The playbacks of the engine's first Reset were made before it had an
  // address; made again now, they carry it.
  return engine.Reset();
}

void CConsoleEngineWiring::Detach() {
  if (engine_ == nullptr) return;
  {
    CPlaybackEngine::BusyScope busy(*engine_);
    pot_faders_ = nullptr;
    control_env_ = nullptr;
    entries_.reset();
  }
  engine_ = nullptr;
}

MessageCode CConsoleEngineWiring::ApplyRig() {
  if (engine_ == nullptr) return msg::Error;
  CPlaybackEngine::BusyScope busy(*engine_);
  if (deps_.stage) deps_.stage->SetLtpCells(tables_.LtpCells());
  return engine_->ResetForPatch(tables_.CellCount());
}

}  // namespace kelvo
