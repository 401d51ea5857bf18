// What the console core is built over (ConsoleCoreDeps, handed in by its
// owner) and what it makes of that for its screens and features
// (ConsoleServices): the live rig and its cells, the show's objects, the
// playback engine and the DMX output stage, the pinned palettes and effects,
// the front panel, the show's settings record, the shell, the clock and the
// owner's hooks. None of it is the console's own screen state, and the core
// owns none of it except what it keeps of its own when built alone.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "controller/key_state.h"
#include "controller/rig_cells.h"
#include "engine/panel_control_state.h"
#include "show_data/show_header.h"

class CEventQueue;
class CInputMapper;
class CKeyState;
class CObjectDirectory;
class CHandleHeap;
class CPanelControlState;
class IShellPort;
class UserTable;
namespace kelvo {
class BinarySemaphore;
class CBitArray;
class CConsoleEngineWiring;
class CDmxOutputStage;
class CEngineRigTables;
class CKeystrokeScript;
class CPinnedObjectMatrix;
class CPlaybackEngine;
class CRigSetup;
class Event;
class IClock;
struct ShowHeader;
}  // namespace kelvo

// Blocks of the program-wide allocator; the core ends the program when one
// cannot be had.
using CoreBlockAlloc = void* (*)(std::size_t);
using CoreBlockFree = void (*)(void*);

// What the core is built over. Members that do not exist leave their pointer
// null; later parts of the system add theirs here (rig, engine, directory,
// DMX output stage, palette and effect matrices, serial front-panel link).
struct ConsoleCoreDeps {
  CEventQueue* queue = nullptr;                    // the modal prompt pops it itself
  kelvo::BinarySemaphore* queue_semaphore = nullptr;
  kelvo::Event* engine_wake_event = nullptr;       // set after every push
  kelvo::Event* console_tick_event = nullptr;      // set at the end of every timer tick
  const std::atomic<bool>* stopping = nullptr;     // true once the threads are stopping
  const std::atomic<std::uint32_t>* remote_state = nullptr;  // 1 while remote control is on
  IShellPort* shell = nullptr;                     // null: a shell without windows
  kelvo::IClock* clock = nullptr;                  // null: the process clock
  std::uint32_t cell_count = 0;                    // of the rig
  std::uint32_t fixture_count = 0;
  CoreBlockAlloc alloc = nullptr;                  // null: the program-wide allocator
  CoreBlockFree free = nullptr;
  // What the lamps and the refresh read of the playbacks; null: none play.
  kelvo::CPlaybackEngine* engine = nullptr;
  kelvo::CConsoleEngineWiring* engine_wiring = nullptr;  // its entry points
  CObjectDirectory* directory = nullptr;
  CInputMapper* input_mapper = nullptr;  // its wheel acceleration decays here
  CKeyState* key_state = nullptr;                  // the keys held now; null: the core's own
  CPanelControlState* panel = nullptr;             // null: the core keeps its own
  // The view-update bits the repaint hands to the views; null: the core's own.
  std::atomic<std::uint32_t>* view_updates = nullptr;
  kelvo::ShowHeader* header = nullptr;             // null: the core keeps its own
  // The live rig and its cells as looks are packed over; null: no programmer.
  kelvo::CRigSetup* rig = nullptr;
  const kelvo::CEngineRigTables* rig_tables = nullptr;
  kelvo::CDmxOutputStage* output_stage = nullptr;  // parking and direct levels
  kelvo::CBitArray* park_mask = nullptr;           // the engine's, 2048 bits
  CHandleHeap* heap = nullptr;                     // where the held records are pinned
  kelvo::CPinnedObjectMatrix* palettes = nullptr;  // the palettes the engine keeps pinned
  kelvo::CPinnedObjectMatrix* effect_matrix = nullptr;   // effects held pinned
  // The root folder the shows live under and the folder that stands for the
  // floppy. An empty root keeps the show in memory only: nothing is loaded
  // at start-up and nothing saved at shut-down.
  std::filesystem::path show_root;
  std::filesystem::path show_medium;
  // Hands the live rig to the output stage and the engine after it changed;
  // run under the console mutex. Null: only the engine is reset.
  std::function<void()> rig_changed;
  // Reopens the network DMX and Art-Net senders after a show load.
  std::function<void()> apply_network_ports;
  std::function<bool()> art_net_bind_failed;
  // Sends a folder's files to the other consoles by the file transfer and
  // writes what happened into the status; blocks until the transfer ends.
  // Null: nothing can be uploaded.
  std::function<bool(const std::string& folder, char* status, std::uint32_t size)> send_folder;
  // Sets or clears the serial front panel's diagnostics (panel test) flag.
  std::function<void(bool)> panel_test;
  // The owner runs the start-up itself once the engine is wired to the core.
  bool defer_start_up = false;
  kelvo::CKeystrokeScript* script = nullptr;       // null: no keystroke scripts
};

// What the console's owner hands the features for what reaches beyond the
// console; an empty call does nothing.
struct ConsoleHooks {
  // The rig handed on after a show load or a patch change.
  std::function<void()> RigChanged;
  // The network DMX and Art-Net senders opened again after a show load.
  std::function<void()> ApplyNetworkPorts;
  // Whether the Art-Net socket could not be bound at its last opening.
  std::function<bool()> ArtNetBindFailed;
  // A folder's files sent to the other consoles; the status says what happened.
  std::function<bool(const std::string& folder, char* status, std::uint32_t size)> SendFolder;
  // The serial front panel's diagnostics (panel test) flag set or cleared.
  std::function<void(bool)> PanelTest;
};

// What the core keeps for itself when it is built without a system around
// it: the held keys, the front panel, the view-update word and the show's
// settings record.
struct OwnShared {
  CKeyState Keys;
  CPanelControlState Panel;
  std::atomic<std::uint32_t> ViewUpdates{0};
  kelvo::ShowHeader Header;
};

// What the screens and features reach of what the console is built over.
// Filled from ConsoleCoreDeps at the core's construction; a missing shell or
// clock is replaced by one without windows or by the process clock, missing
// keys, panel, view-update word or header by the core's own (OwnShared).
struct ConsoleServices {
  ConsoleServices(const ConsoleCoreDeps& deps, OwnShared& own);

  // The live rig, the tables the engine built of it and its cells as looks
  // are packed over; null: no programmer.
  kelvo::CRigSetup* Rig = nullptr;
  const kelvo::CEngineRigTables* RigTables = nullptr;
  CRigCells RigCells;
  std::uint32_t CellCount = 0;  // of the rig, kept by ResizeForRig
  std::uint32_t FixtureCount = 0;
  CObjectDirectory* Directory = nullptr;  // the show's objects
  CHandleHeap* Heap = nullptr;            // where the held records are pinned
  kelvo::CPinnedObjectMatrix* Palettes = nullptr;      // libraries, kept pinned by the engine
  kelvo::CPinnedObjectMatrix* EffectMatrix = nullptr;  // effects by (0, n)
  kelvo::CPlaybackEngine* Engine = nullptr;  // null: nothing plays
  kelvo::CConsoleEngineWiring* EngineWiring = nullptr;  // its entry points
  kelvo::CDmxOutputStage* OutputStage = nullptr;  // parking and direct levels
  kelvo::CBitArray* ParkMask = nullptr;           // the engine's, 2048 bits
  // The front panel's faders and lamps, and the show's settings record: the
  // system's when the core is built under one, else the core's own.
  CPanelControlState* Panel = nullptr;
  kelvo::ShowHeader* Header = nullptr;
  IShellPort* Shell = nullptr;  // never null: without one, a shell without windows
  kelvo::IClock* Clock = nullptr;
  const std::atomic<std::uint32_t>* RemoteState = nullptr;  // 1 while remote control is on
  const std::atomic<bool>* Stopping = nullptr;  // true once the threads are stopping
  kelvo::CKeystrokeScript* Script = nullptr;  // null: scripts stay off
  CInputMapper* InputMapper = nullptr;        // its wheel acceleration decays here
  // The keys held now: the input mapper's when the core is built under one.
  // Events are queued with a copy of them.
  CKeyState* LiveKeys = nullptr;
  // View-update request bits (see show_data/view_updates.h) the commands OR
  // in; the system's word, which the repaint hands to the view on its next
  // tick, when the core is built under one.
  std::atomic<std::uint32_t>* ViewUpdateRequests = nullptr;
  // Blocks of the program-wide allocator, or of the one the owner gave.
  CoreBlockAlloc Alloc = nullptr;
  CoreBlockFree Free = nullptr;
  ConsoleHooks Hooks;
  // The user table the rights are checked against; null: the program's.
  UserTable* UsersOverride = nullptr;
};
