/*
 * Fills the console core's services from the dependencies its owner hands in, putting a fallback
 * wherever a pointer is null: a shell without windows, the process clock, the C allocator, or the
 * core's own state held in OwnShared.
 */
#include "controller/console_services.h"

#include <cstdlib>

#include "controller/shell_port.h"
#include "platform/clock.h"

namespace {
// One windowless shell, shared by every ConsoleServices built without a shell of its own.
NullShellPort g_no_shell;
}  // namespace

// The OwnShared passed in must outlive these services, since Panel, Header, LiveKeys and
// ViewUpdateRequests may point into it. UsersOverride is not filled here and stays null.
ConsoleServices::ConsoleServices(const ConsoleCoreDeps& deps, OwnShared& own)
    : Rig(deps.rig),
      RigTables(deps.rig_tables),
      RigCells(deps.rig, deps.output_stage, deps.engine),
      CellCount(deps.cell_count),
      FixtureCount(deps.fixture_count),
      Directory(deps.directory),
      Heap(deps.heap),
      Palettes(deps.palettes),
      EffectMatrix(deps.effect_matrix),
      Engine(deps.engine),
      EngineWiring(deps.engine_wiring),
      OutputStage(deps.output_stage),
      ParkMask(deps.park_mask),
      Panel(deps.panel ? deps.panel : &own.Panel),
      Header(deps.header ? deps.header : &own.Header),
      Shell(deps.shell ? deps.shell : &g_no_shell),
      Clock(deps.clock ? deps.clock : &kelvo::DefaultClock()),
      RemoteState(deps.remote_state),
      Stopping(deps.stopping),
      Script(deps.script),
      InputMapper(deps.input_mapper),
      LiveKeys(deps.key_state ? deps.key_state : &own.Keys),
      ViewUpdateRequests(deps.view_updates ? deps.view_updates : &own.ViewUpdates),
      Alloc(deps.alloc ? deps.alloc : &std::malloc),
      Free(deps.free ? deps.free : &std::free),
      Hooks{deps.rig_changed, deps.apply_network_ports, deps.art_net_bind_failed, deps.send_folder,
            deps.panel_test} {}
