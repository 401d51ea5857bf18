// How the playback engine's parts meet inside the running console: the
// rig's cells in the shapes the playbacks, the look packer and the release
// step read, the playbacks the engine makes over them, the tick's hooks
// (timed events, pot faders, cue follow, rate curve) and the entry points
// the command layer calls.
//
// The system object builds one of these before the engine, builds the engine
// from EngineDeps(engine), and calls Attach() once the engine exists. The hooks that
// reach the entry points do nothing before Attach and after Detach, so the
// engine's own Reset in its constructor and its Clear at the end are safe.
// Detach must run while the engine still exists: the destructor does not
// touch the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/engine_rig_tables.h"
#include "engine/events_player.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "engine/pot_controls.h"
#include "platform/clock.h"
#include "platform/kelvo_types.h"
#include "show_data/show_header.h"

class CObjectDirectory;

namespace kelvo {

struct ShowHeader;

struct EngineWiringDeps {
  IClock* clock = nullptr;              // DefaultClock() when null
  CObjectDirectory* dir = nullptr;      // required
  // The show's settings, handed on like the panel; the wiring's own when null.
  ShowHeader* header = nullptr;
  // The panel's faders, handed to the engine, its playbacks, the entry
  // points and the pot faders; the wiring's own when null.
  CPanelControlState* panel = nullptr;
  CDmxOutputStage* stage = nullptr;     // required
  // The libraries looks refer to; none: such cells keep their stored value.
  const CPinnedObjectMatrix* palettes = nullptr;
  // The view update bits the entry points request; may be null.
  std::atomic<std::uint32_t>* view_updates = nullptr;
  // SHIFT as it stands; empty: never held.
  std::function<bool()> shift;
};

class CConsoleEngineWiring {
 public:
  explicit CConsoleEngineWiring(EngineWiringDeps deps);
  ~CConsoleEngineWiring();
  CConsoleEngineWiring(const CConsoleEngineWiring&) = delete;
  CConsoleEngineWiring& operator=(const CConsoleEngineWiring&) = delete;

  CEngineRigTables& Tables() { return tables_; }
  const CEngineRigTables& Tables() const { return tables_; }

  // What `engine` is built with: the stage, the rig's cell count, the
  // playbacks over the rig tables and the tick's hooks. Only the engine's
  // address is kept, so the call may run while the engine is being built
  // (its own Reset then makes playbacks that already know it). Hands the
  // stage the cells of its release step first, so that Reset finds them.
  PlaybackEngineDeps EngineDeps(CPlaybackEngine& engine);
  // Once the engine is built: the entry points and the pot faders over it.
  void Attach();
  // Before the engine goes (its threads stopped): the hooks fall silent.
  void Detach();

  // After a patch change: the tables rebuilt from the rig, the stage's
  // release cells, a ResetForPatch so every playback is made again over the
  // new tables, and fresh entry points. The console core then creates its
  // slots again. A missing table counts as empty.
  MessageCode ApplyRig(const CCellTable* cells, const CFixtureTable* fixtures,
                       const CDeviceLibrary* library);

  // After one fixture's address pairs changed in the rig (its orientation):
  // the tables take them again without a ResetForPatch, so the playbacks,
  // the park mask and the output carry on. 92 when the tables no longer
  // match the rig (ApplyRig is then needed).
  MessageCode RefreshFixturePairs(const CCellTable* cells, std::uint16_t fixture);

  // Null before Attach and after Detach.
  CEngineEntryPoints* EntryPoints() { return entries_.get(); }
  CEventsPlayer& EventsPlayer() { return events_; }
  CPlaybackEngine* Engine() { return engine_; }

 private:
  ShowHeader& Header() const;
  PlaybackContext Context() const;
  // Entry points and the pot faders' step over the engine; under its lock.
  void BuildEntries();
  void FireEvent(const EventEntry& e);

  EngineWiringDeps deps_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<ShowHeader> header_;
  CEngineRigTables tables_;
  CEventsPlayer events_;
  CPlaybackEngine* engine_ = nullptr;
  std::unique_ptr<CEngineEntryPoints> entries_;
  // The pot faders' step over the attached engine; empty before Attach.
  std::function<void()> pot_faders_;
  std::function<PotControlEnv()> control_env_;
};

}  // namespace kelvo
