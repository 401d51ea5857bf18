#include "engine/console_engine_wiring.h"

#include <utility>

#include "engine/pot_controls.h"
#include "engine/pot_faders.h"
#include "engine/rate_curve.h"
#include "platform/kelvo_types.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
// Event types that name a cue.
constexpr std::uint32_t kLastCueEventType = 1;
}  // namespace

CConsoleEngineWiring::CConsoleEngineWiring(EngineWiringDeps deps)
    : deps_(std::move(deps)), panel_(deps_.panel), header_(deps_.header), events_(*deps_.dir) {}

CConsoleEngineWiring::~CConsoleEngineWiring() = default;

ShowHeader& CConsoleEngineWiring::Header() const {
  return *header_;
}

PlaybackContext CConsoleEngineWiring::Context() const {
  PlaybackContext ctx;
  ctx.dir = deps_.dir;
  ctx.header = header_.get();
  ctx.panel = panel_.get();
  ctx.clock = deps_.clock;
  ctx.stage = deps_.stage;
  ctx.engine = engine_;
  ctx.rig = tables_.View();
  ctx.cell_attributes = tables_.Attributes();
  ctx.fade_cells = tables_.FadeCells();
  ctx.changed_slots = engine_ ? &engine_->ChangedSlots : nullptr;
  ctx.palettes = deps_.palettes;
  ctx.cell_count = tables_.CellCount();
  return ctx;
}

void CConsoleEngineWiring::FireEvent(const EventEntry& e) {
  if (entries_ && e.RecordId != kNone32 && e.Type <= kLastCueEventType)
    entries_->ArmTimedCue(e.RecordId);
}

PlaybackEngineDeps CConsoleEngineWiring::EngineDeps(CPlaybackEngine& engine) {
  engine_ = &engine;
  if (deps_.stage) deps_.stage->SetLtpCells(tables_.LtpCells());
  PlaybackEngineDeps deps;
  deps.clock = deps_.clock;
  deps.header = header_.get();
  deps.panel = panel_.get();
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
  deps.hooks.sound_to_light = [this] {
    if (entries_) entries_->SoundToLightStep();
  };
  deps.hooks.cue_follow = [this] {
    if (entries_) entries_->CueFollow();
  };
  deps.hooks.rate_curve = [](std::uint32_t position) {
    return static_cast<std::uint16_t>(RatePercentFromPosition(position));
  };
  return deps;
}

void CConsoleEngineWiring::BuildEntries() {
  CPlaybackEngine& engine = *engine_;
  EngineEntryDeps e;
  e.engine = &engine;
  e.dir = deps_.dir;
  e.header = header_.get();
  e.panel = panel_.get();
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
  PotFaderRoad road = EngineFaderRoad(engine, *entries, Header(), *panel_, deps_.shift);
  EngineTickHooks hooks;
  AttachPotFaders(hooks, road);
  entries_ = std::move(entries);
  control_env_ = std::move(road.env);
  pot_faders_ = std::move(hooks.pot_faders);
}

void CConsoleEngineWiring::Attach() {
  if (engine_ == nullptr || entries_) return;
  CPlaybackEngine::BusyScope busy(*engine_);
  BuildEntries();
}

void CConsoleEngineWiring::Detach() {
  if (engine_ == nullptr || !entries_) return;
  CPlaybackEngine::BusyScope busy(*engine_);
  pot_faders_ = nullptr;
  control_env_ = nullptr;
  entries_.reset();
}

MessageCode CConsoleEngineWiring::ApplyRig(const CCellTable* cells, const CFixtureTable* fixtures,
                                           const CDeviceLibrary* library) {
  if (engine_ == nullptr) return msg::Error;
  // Under the engine's lock: no tick runs while the playbacks, the release
  // list and the entry points still point into the old tables.
  CPlaybackEngine::BusyScope busy(*engine_);
  tables_.BuildFromRig(cells, fixtures, library);
  if (deps_.stage) deps_.stage->SetLtpCells(tables_.LtpCells());
  const MessageCode reset = engine_->ResetForPatch(tables_.CellCount());
  // The entry points keep a view of the rig and the cue state of playbacks
  // that are gone now.
  if (entries_) BuildEntries();
  return reset;
}

MessageCode CConsoleEngineWiring::RefreshFixturePairs(const CCellTable* cells, std::uint16_t fixture) {
  if (engine_ == nullptr || cells == nullptr) return msg::Error;
  // Under the engine's lock: the tick reads these pairs.
  CPlaybackEngine::BusyScope busy(*engine_);
  return tables_.RefreshFixturePairs(*cells, fixture);
}

}  // namespace kelvo
