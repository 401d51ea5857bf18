// How the playback engine's parts meet inside the running console: the
// rig's cells in the shapes the playbacks, the look packer and the release
// step read, the playbacks the engine makes over them, the tick's hooks
// (timed events, pot faders, cue follow, rate curve) and the entry points
// the command layer calls.
//
// The system object builds one of these before the engine, hands the engine
// EngineDeps(), and calls Attach() once the engine exists. The hooks that
// reach the entry points do nothing before Attach and after Detach, so the
// engine's own Reset in its constructor and its Clear at the end are safe.
// Detach must run while the engine still exists: the destructor does not
// touch the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/events_player.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "engine/pot_controls.h"
#include "platform/clock.h"
#include "platform/kelvo_types.h"
#include "show_data/lpr_record.h"

class CObjectDirectory;

namespace kelvo {

struct ShowHeader;

// Flag bits of a parameter record, as the rig keeps them.
namespace param_flag {
constexpr std::uint32_t JmpOnFade = 1;
constexpr std::uint32_t Invert = 2;
constexpr std::uint32_t ExcFromLib = 4;
constexpr std::uint32_t Track = 8;
constexpr std::uint32_t Ltp = 16;
constexpr std::uint32_t Resolution = 32;
}  // namespace param_flag

// One rig cell as the engine needs it.
struct RigCellSource {
  std::uint32_t type = 9999;        // the parameter's Type; 3 is intensity
  std::uint16_t parameter = 0;      // the parameter's KelvoId
  std::uint16_t fixture = 0xFFFF;   // index into the fixture list
  std::uint32_t flags = 0;          // param_flag bits
  std::uint16_t min_value = 0;      // first step's MinValue
  std::uint16_t max_value = 255;    // last step's MaxValue
  std::vector<DmxAddressPair> pairs;  // the cell's own pair first
};

// The attribute byte of a cell (cell_attr bits).
std::uint8_t CellAttributes(std::uint32_t flags, std::uint32_t type, bool has_fine);

// The rig's cells in every shape the engine reads. Rebuilt whole after a
// patch change; what it hands out stays valid until the next Build.
class CEngineRigTables {
 public:
  // 92 for more cells than a cell index can name; the tables are empty then.
  MessageCode Build(std::span<const RigCellSource> cells, std::span<const LprFixtureInfo> fixtures,
                    std::span<const LprDeviceInfo> devices);
  std::uint16_t CellCount() const { return static_cast<std::uint16_t>(fade_.size()); }
  LprRigView View() const { return LprRigView{lpr_, fixtures_, devices_}; }
  const FadeCellInfo* FadeCells() const { return fade_.empty() ? nullptr : fade_.data(); }
  const std::uint8_t* Attributes() const { return attributes_.empty() ? nullptr : attributes_.data(); }
  std::span<const LtpCellInfo> LtpCells() const { return ltp_; }

 private:
  void Clear();

  std::vector<LprCellInfo> lpr_;
  std::vector<LprFixtureInfo> fixtures_;
  std::vector<LprDeviceInfo> devices_;
  std::vector<DmxAddressPair> pairs_;
  std::vector<FadeCellInfo> fade_;
  std::vector<LtpCellInfo> ltp_;
  std::vector<std::uint8_t> attributes_;
};

struct EngineWiringDeps {
  IClock* clock = nullptr;              // DefaultClock() when null
  CObjectDirectory* dir = nullptr;      // required
  ShowHeader* header = nullptr;         // the console's show header when null
  CDmxOutputStage* stage = nullptr;     // required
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

  // What the engine is built with: the stage, the rig's cell count, the
  // playbacks over the rig tables and the tick's hooks. Hands the stage the
  // cells of its release step first, so the engine's Reset finds them.
  PlaybackEngineDeps EngineDeps();
  // Once the engine exists: the entry points and the pot faders over it, and
  // a Reset so every playback knows its engine. 57, or Reset's failure.
  MessageCode Attach(CPlaybackEngine& engine);
  // Before the engine goes (its threads stopped): the hooks fall silent.
  void Detach();

  // After the rig tables were rebuilt for a patch change: the stage's
  // release cells and a ResetForPatch, so every playback is made again over
  // the new tables. The console core then creates its slots again.
  MessageCode ApplyRig();

  // Null before Attach and after Detach.
  CEngineEntryPoints* EntryPoints() { return entries_.get(); }
  CEventsPlayer& EventsPlayer() { return events_; }
  CPlaybackEngine* Engine() { return engine_; }

 private:
  ShowHeader& Header() const;
  PlaybackContext Context() const;
  void FireEvent(const EventEntry& e);

  EngineWiringDeps deps_;
  CEngineRigTables tables_;
  CEventsPlayer events_;
  CPlaybackEngine* engine_ = nullptr;
  std::unique_ptr<CEngineEntryPoints> entries_;
  // The pot faders' step over the attached engine; empty before Attach.
  std::function<void()> pot_faders_;
  std::function<PotControlEnv()> control_env_;
};

}  // namespace kelvo
