// The text panels that the setup and timing screens show in the info area
// instead of cells: settings, versions, the network ports, the clock and the
// time tables of the scene, step and cue time editors. They only read the
// console's state.
#include "composers/info_panels.h"

#include <cstring>

#include "controller/console_context.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "features/cues/cues.h"
#include "features/io/io.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/system_options/system_options.h"
#include "show_data/handle_heap.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/value_texts.h"

namespace {
// Marks the field being edited; each panel inserts it just before the value the wheels change.
constexpr std::uint8_t kEditMark = 0x88;
// Column where the settings panels start their values, so labels of different lengths line up.
constexpr std::int32_t kValueColumn = 10;
// Columns of the time tables: fades start at 12 and delays at 21, so the 8-character fade text
// fits between them.
constexpr std::int32_t kFadeColumn = 12;
constexpr std::int32_t kDelayColumn = 21;
constexpr std::size_t kFadeWidth = 8;
constexpr std::size_t kSmpteWidth = 16;
// A bank value outside 0..2: with it, the edited field is one of the In, Out or Follow rows
// instead of a bank row.
constexpr std::uint32_t kOwnTimes = 9999;
constexpr std::size_t kSmpteDescription = 177;
constexpr std::uint32_t kNetworkPorts = 4;
// The console's output ports: bit 0x10 a second DMX port, 0x20 four.
constexpr std::uint32_t kPortConfiguration = 0x30;

// Row numbers and field bits of the time tables.
constexpr std::uint32_t kFollowRow = 0, kOutRow = 1, kInRow = 2, kFirstBankRow = 3;
// Single-bit field masks, so IsEditedTimeField can test a time kind with one AND.
constexpr std::uint32_t kFadeIn = 2, kFadeOut = 4, kDelayIn = 8, kDelayOut = 16, kFollow = 32,
                        kSmpte = 64;

// A help entry's text without its "Help:" mark.
const char* HelpBody(std::size_t entry) {
  // HelpTexts must hold an entry at this index; the five-character "Help:" prefix is skipped when
  // present, so the panel shows only the body.
  const char* text = HelpTexts[entry];
  return std::strncmp(text, "Help:", 5) == 0 ? text + 5 : text;
}
}  // namespace

void CInfoPanels::ShowDiagInfo() {
  // Nothing on Linux reports a MAC address to the console: the line keeps
  // its label only.
  core_.InfoText.AppendString("Press [SETUP] to exit Diag mode.\n\n");
  core_.InfoText.AppendString("MAC Address : ");
  core_.InfoText.AppendString("\n");
}

void CInfoPanels::ShowSoundToLightSettings() {
  core_.InfoText.AppendString("Sound to light Settings:\n\n");
  const kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  // Without engine entry points, a default-initialised band is shown. Only the first band appears
  // on this panel.
  const kelvo::SoundToLightBand band = ep != nullptr ? ep->SoundToLight().bands[0] : kelvo::SoundToLightBand{};
  const std::pair<const char*, std::uint32_t> lines[] = {{"\nF: ", band.F}, {"\nQ: ", band.Q}, {"\nT: ", band.T}};
  for (const auto& [label, value] : lines) {
    core_.InfoText.AppendString(label);
    core_.InfoText.TabToColumn(kValueColumn);
    core_.InfoText.AppendNumber(static_cast<std::int32_t>(value));
  }
}

void CInfoPanels::ShowMidiSettings() {
  const kelvo::ShowHeader& header = *core_.Services.Header;
  core_.InfoText.AppendString("Midi Settings:\n\n");
  core_.InfoText.AppendString("\nChannel: ");
  core_.InfoText.TabToColumn(kValueColumn);
  // Both values come straight from the show header, so the panel reflects the loaded show.
  core_.InfoText.AppendNumber(header.Midi_Chan);
  core_.InfoText.AppendString("\nOffset: ");
  core_.InfoText.TabToColumn(kValueColumn);
  core_.InfoText.AppendNumber(header.Midi_Ofst);
  core_.InfoText.AppendString("\n\n");
  core_.InfoText.AppendString(HelpBody(kHelpMidiWheels));
}

void CInfoPanels::ShowSmpteSettings() {
  core_.InfoText.AppendString("\nSMPTE Frames: ");
  core_.InfoText.AppendNumber(core_.Services.Header->SMPTE_Frames);
  core_.InfoText.AppendString("\n\n");
  // Help entry 177 follows the frame count as its description.
  core_.InfoText.AppendString(HelpBody(kSmpteDescription));
}

void CInfoPanels::ShowSettingsMenu() {
  core_.InfoText.AppendString("Settings Menu :\n");
  core_.InfoText.AppendString("\nCurrent User - ");
  const UserTable& users = core_.UserAccounts();
  // Shows the name of the account UserTable reports as current.
  core_.InfoText.AppendString(users.User(users.Current()).UserName);
  core_.InfoText.AppendString("\n");
  // kPortConfiguration is a constant 0x30, so bit 0x10 is set and this line always reads
  // "Enabled".
  core_.InfoText.AppendString((kPortConfiguration & 0x10) ? "Second DMX Port Enabled." : "Second DMX Port Disabled.");
}

void CInfoPanels::ShowVersions() {
  core_.InfoText.AppendString("Versions:\n");
  core_.InfoText.AppendString("SW: ");
  core_.InfoText.AppendString(kelvo::ShowHeader::kSoftwareVersion);
  core_.InfoText.AppendString("      ");
  // __DATE__ is the build date the compiler puts in, not the show's.
  core_.InfoText.AppendString(__DATE__);
  core_.InfoText.AppendString("\n_______________________________");
  core_.InfoText.AppendString("\nFree Memory: ");
  core_.InfoText.AppendString("\n Flash Memory: ");
  core_.InfoText.AppendString(" HDD");
  core_.InfoText.AppendString("\n Show Memory: ");
  // A missing heap gives 0 for both values; the percentage below then falls back to 0 instead of
  // dividing by zero.
  const std::uint64_t used = core_.Services.Heap != nullptr ? core_.Services.Heap->UsedBytes() : 0;
  const std::uint64_t size = core_.Services.Heap != nullptr ? core_.Services.Heap->ArenaSize() : 0;
  core_.InfoText.AppendNumber(static_cast<std::int32_t>(used / 1024));
  core_.InfoText.AppendString(" KB");
  core_.InfoText.AppendString(" (");
  // The product is taken in 64 bits before dividing: 512 KiB used of a 2048 KiB arena gives
  // 524288*100/2097152 = 25.
  core_.InfoText.AppendNumber(static_cast<std::int32_t>(size != 0 ? used * 100 / size : 0));
  core_.InfoText.AppendString("%)");
}

void CInfoPanels::ShowNetworkSettings() {
  core_.InfoText.AppendString("Network Settings:\n");
  // Screen 148's sub-mode is the port being edited.
  const std::uint32_t edited = core_.Modes.CurrentMode == screen::kEthernet ? core_.Modes.CurrentSubMode : kNetworkPorts;
  for (std::uint32_t port = 0; port < kNetworkPorts; ++port) {
    core_.InfoText.AppendString("\nVC Port ");
    core_.InfoText.AppendNumber(static_cast<std::int32_t>(port + 1));
    core_.InfoText.AppendString(":");
    core_.InfoText.TabToColumn(kValueColumn);
    // The mark goes before only the port that screen 148's sub-mode selects.
    if (port == edited) core_.InfoText.InsertChar(kEditMark);
    core_.InfoText.AppendNumber(CIo::Of(core_).EditedPort(port));
  }
  // Art-Net switched on but silent: the setting is kept, the reason told here.
  if (core_.Services.Header->HasFlag(kelvo::SystemFlag::ArtNet) && core_.Services.Hooks.ArtNetBindFailed && core_.Services.Hooks.ArtNetBindFailed())
    core_.InfoText.AppendString("\n\nArt-Net off: UDP port cannot be bound");
}

void CInfoPanels::ShowTimeSettings() {
  int hour = 0, minute = 0;
  // Fills hour and minute by reference; both start at 0 in case nothing is written.
  CSystemOptions::Of(core_).ConsoleLocalTime(hour, minute);
  core_.InfoText.AppendString("Time Settings:\n");
  core_.InfoText.AppendString("\nTime: ");
  core_.InfoText.TabToColumn(kValueColumn);
  // ClockField 0 marks the hour and 1 marks the minute.
  if (CSystemOptions::Of(core_).ClockField() == 0) core_.InfoText.InsertChar(kEditMark);
  core_.InfoText.AppendNumber(hour);
  core_.InfoText.AppendString(":");
  if (CSystemOptions::Of(core_).ClockField() == 1) core_.InfoText.InsertChar(kEditMark);
  // Minutes are padded to two digits, e.g. 7 shows as "07" for 9:07.
  if (minute < 10) core_.InfoText.AppendString("0");
  core_.InfoText.AppendNumber(minute);
}

void CInfoPanels::ShowScrollDisplayHelp() {
  core_.InfoText.AppendString(
      "Scroll Display:\n"
      "- Wheel 1 layer 1 - Scroll live spots.\n"
      "- SHIFT + Wheel 1 - Scroll live extras.\n"
      "- Wheel 2 - Scroll live channels.\n"
      "- Wheel 3 - Scroll QList display.\n"
      "- For horizontal scrolling, press and hold down the wheel.");
}

// ---- time tables ----

bool CInfoPanels::IsEditedTimeField(std::uint32_t row, std::uint32_t bits) const {
  // The scene and step time screens edit the kind chosen of the bank chosen;
  // the cue time screen its selector's field.
  const screen::Id mode = core_.Modes.CurrentMode;
  // The scene and step screens take their bank and kind from the path and the programmer; every
  // other screen uses the cue selector.
  const bool banks = mode == screen::kSceneTimes || mode == screen::kStepTimes;
  const std::uint32_t bank = banks ? core_.Path.SelectedLibraryBank : CCues::Of(core_).TimePart();
  const std::uint32_t mask = banks ? CProgrammer::Of(core_).TimeKind() : CCues::Of(core_).TimeSelector();
  // Rows 3..6 are bank rows: row 4 with bank 1 and a mask holding kFadeIn is edited. Here any
  // shared bit counts.
  if (row >= kFirstBankRow && row <= kFirstBankRow + 3) return bank == row - kFirstBankRow && (mask & bits) != 0;
  // Outside the bank rows, the bank must be kOwnTimes and the mask must equal the bits exactly,
  // e.g. mask 4 marks only the Out fade.
  return bank == kOwnTimes && mask == bits;
}

void CInfoPanels::FormatFadeTime(std::uint32_t value, std::size_t width) {
  char text[16] = {};
  // The width is capped at 15, so the text plus its terminator fits the 16-byte buffer.
  TimeText(value, text, std::min(width, sizeof text - 1));
  core_.InfoText.AppendString(text);
}

void CInfoPanels::AppendTimeTableHead() {
  core_.InfoText.TabToColumn(kFadeColumn);
  core_.InfoText.AppendString("Fade");
  core_.InfoText.TabToColumn(kDelayColumn);
  core_.InfoText.AppendString("Delay\n");
}

void CInfoPanels::AppendTimeRow(const char* label, std::uint32_t row, std::uint32_t fade_bits,
                                 std::uint32_t delay_bits, const kelvo::TimePair& pair) {
  core_.InfoText.AppendString(label);
  core_.InfoText.TabToColumn(kFadeColumn);
  if (IsEditedTimeField(row, fade_bits)) core_.InfoText.InsertChar(kEditMark);
  FormatFadeTime(pair.time, kFadeWidth);
  // A delay_bits of 0 ends the row after the fade; the Follow row uses it because it has no delay.
  if (delay_bits == 0) return;
  core_.InfoText.TabToColumn(kDelayColumn);
  if (IsEditedTimeField(row, delay_bits)) core_.InfoText.InsertChar(kEditMark);
  FormatFadeTime(pair.delay, kFadeWidth);
}

void CInfoPanels::AppendBankTimeRows(const kelvo::TimePair* pairs) {
  static constexpr const char* kBanks[3] = {"\nFocus", "\nColor", "\nBeam"};
  // The three banks are rows 3..5; each uses the In fade and delay bits, so they are marked like
  // the In row.
  for (std::uint32_t b = 0; b < 3; ++b) AppendTimeRow(kBanks[b], kFirstBankRow + b, kFadeIn, kDelayIn, pairs[b]);
}

void CInfoPanels::ShowBankTimeEditor() {
  // The table is drawn only into an empty info area; a panel already written this refresh is left
  // alone.
  if (!core_.InfoText.Empty()) return;
  const kelvo::TimePair* pairs = CStore::Of(core_).EditorTimes();
  AppendTimeTableHead();
  // The pairs the time screens edit: 2 the overall fade, 3..5 the banks.
  AppendTimeRow("Overall", kInRow, kFadeIn, kDelayIn, pairs[2]);
  core_.InfoText.AppendString("\n");
  AppendBankTimeRows(pairs + 3);
  core_.InfoText.AppendString("\n");
  core_.InfoText.AppendString("Select Overall time or Parameter Bank(FCB) and Set Fade/Delay time using wheels.");
}

void CInfoPanels::ShowCueTimeEditor() {
  if (!core_.InfoText.Empty()) return;
  // The snap's pairs are indexed 0 Follow, 1 Out, 2 In and 3..5 the banks, which the calls below
  // follow.
  const kelvo::TimePair* pairs = CCues::Of(core_).EditedSnapTimes();
  AppendTimeTableHead();
  AppendTimeRow("In", kInRow, kFadeIn, kDelayIn, pairs[2]);
  AppendTimeRow("\nOut", kOutRow, kFadeOut, kDelayOut, pairs[1]);
  AppendBankTimeRows(pairs + 3);
  AppendTimeRow("\nFollow", kFollowRow, kFollow, 0, pairs[0]);
  core_.InfoText.AppendString("\nSMPTE");
  core_.InfoText.TabToColumn(kFadeColumn);
  // The SMPTE field shares the Follow row, so it is marked only when the bank is kOwnTimes and the
  // selector equals kSmpte.
  if (IsEditedTimeField(kFollowRow, kSmpte)) core_.InfoText.InsertChar(kEditMark);
  char smpte[kSmpteWidth] = {};
  // The time is formatted with the show's frame rate into a zeroed 16-byte buffer, and the whole
  // buffer size is passed as its limit.
  FormatSmpteTime(CCues::Of(core_).CueSmpteTime(), core_.Services.Header->SMPTE_Frames, smpte, sizeof smpte);
  core_.InfoText.AppendString(smpte);
}
