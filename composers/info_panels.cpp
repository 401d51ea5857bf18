// The text panels that the setup and timing screens show in the info area
// instead of cells: settings, versions, the network ports, the clock and the
// time tables of the scene, step and cue time editors. They only read the
// console's state.
#include <cstring>

#include "controller/console_core.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "features/cues/cues.h"
#include "features/io/io.h"
#include "features/system_options/system_options.h"
#include "show_data/handle_heap.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/value_texts.h"

namespace {
constexpr std::uint8_t kEditMark = 0x88;
constexpr std::int32_t kValueColumn = 10;
constexpr std::int32_t kFadeColumn = 12;
constexpr std::int32_t kDelayColumn = 21;
constexpr std::size_t kFadeWidth = 8;
constexpr std::size_t kSmpteWidth = 16;
constexpr std::uint32_t kOwnTimes = 9999;
constexpr std::uint32_t kHelpDisplay = 2;
constexpr std::size_t kMidiWheelsHelp = 185;
constexpr std::size_t kSmpteDescription = 177;
constexpr std::uint32_t kNetworkPorts = 4;
constexpr std::uint32_t kEthernetScreen = 148;
constexpr std::uint32_t kSceneTimeScreen = 16, kStepTimeScreen = 19;
// The console's output ports: bit 0x10 a second DMX port, 0x20 four.
constexpr std::uint32_t kPortConfiguration = 0x30;

// Row numbers and field bits of the time tables.
constexpr std::uint32_t kFollowRow = 0, kOutRow = 1, kInRow = 2, kFirstBankRow = 3;
constexpr std::uint32_t kFadeIn = 2, kFadeOut = 4, kDelayIn = 8, kDelayOut = 16, kFollow = 32,
                        kSmpte = 64;

// A help entry's text without its "Help:" mark.
const char* HelpBody(std::size_t entry) {
  const char* text = HelpTexts[entry];
  return std::strncmp(text, "Help:", 5) == 0 ? text + 5 : text;
}
}  // namespace

void CConsoleCore::ShowDiagInfo() {
  // Nothing on Linux reports a MAC address to the console: the line keeps
  // its label only.
  InfoText.AppendString("Press [SETUP] to exit Diag mode.\n\n");
  InfoText.AppendString("MAC Address : ");
  InfoText.AppendString("\n");
}

void CConsoleCore::ShowSoundToLightSettings() {
  InfoText.AppendString("Sound to light Settings:\n\n");
  const kelvo::CEngineEntryPoints* ep = EntryPoints();
  const kelvo::SoundToLightBand band = ep != nullptr ? ep->SoundToLight().bands[0] : kelvo::SoundToLightBand{};
  const std::pair<const char*, std::uint32_t> lines[] = {{"\nF: ", band.F}, {"\nQ: ", band.Q}, {"\nT: ", band.T}};
  for (const auto& [label, value] : lines) {
    InfoText.AppendString(label);
    InfoText.TabToColumn(kValueColumn);
    InfoText.AppendNumber(static_cast<std::int32_t>(value));
  }
}

void CConsoleCore::ShowMidiSettings() {
  if (Help.State == kHelpDisplay) return;
  const kelvo::ShowHeader& header = *Header;
  InfoText.AppendString("Midi Settings:\n\n");
  InfoText.AppendString("\nChannel: ");
  InfoText.TabToColumn(kValueColumn);
  InfoText.AppendNumber(header.Midi_Chan);
  InfoText.AppendString("\nOffset: ");
  InfoText.TabToColumn(kValueColumn);
  InfoText.AppendNumber(header.Midi_Ofst);
  InfoText.AppendString("\n\n");
  InfoText.AppendString(HelpBody(kMidiWheelsHelp));
}

void CConsoleCore::ShowSmpteSettings() {
  if (Help.State == kHelpDisplay) return;
  InfoText.AppendString("\nSMPTE Frames: ");
  InfoText.AppendNumber(Header->SMPTE_Frames);
  InfoText.AppendString("\n\n");
  InfoText.AppendString(HelpBody(kSmpteDescription));
}

void CConsoleCore::ShowSettingsMenu() {
  InfoText.AppendString("Settings Menu :\n");
  InfoText.AppendString("\nCurrent User - ");
  const UserTable& users = UserAccounts();
  InfoText.AppendString(users.User(users.Current()).UserName);
  InfoText.AppendString("\n");
  InfoText.AppendString((kPortConfiguration & 0x10) ? "Second DMX Port Enabled." : "Second DMX Port Disabled.");
}

void CConsoleCore::ShowVersions() {
  InfoText.AppendString("Versions:\n");
  InfoText.AppendString("SW: ");
  InfoText.AppendString(kelvo::ShowHeader::kSoftwareVersion);
  InfoText.AppendString("      ");
  InfoText.AppendString(__DATE__);
  InfoText.AppendString("\n_______________________________");
  InfoText.AppendString("\nFree Memory: ");
  InfoText.AppendString("\n Flash Memory: ");
  InfoText.AppendString(" HDD");
  InfoText.AppendString("\n Show Memory: ");
  const std::uint64_t used = Heap != nullptr ? Heap->UsedBytes() : 0;
  const std::uint64_t size = Heap != nullptr ? Heap->ArenaSize() : 0;
  InfoText.AppendNumber(static_cast<std::int32_t>(used / 1024));
  InfoText.AppendString(" KB");
  InfoText.AppendString(" (");
  InfoText.AppendNumber(static_cast<std::int32_t>(size != 0 ? used * 100 / size : 0));
  InfoText.AppendString("%)");
}

void CConsoleCore::ShowNetworkSettings() {
  InfoText.AppendString("Network Settings:\n");
  // Screen 148's sub-mode is the port being edited.
  const std::uint32_t edited = Modes.CurrentMode == kEthernetScreen ? Modes.CurrentSubMode : kNetworkPorts;
  for (std::uint32_t port = 0; port < kNetworkPorts; ++port) {
    InfoText.AppendString("\nVC Port ");
    InfoText.AppendNumber(static_cast<std::int32_t>(port + 1));
    InfoText.AppendString(":");
    InfoText.TabToColumn(kValueColumn);
    if (port == edited) InfoText.InsertChar(kEditMark);
    InfoText.AppendNumber(Io().EditedPort(port));
  }
  // Art-Net switched on but silent: the setting is kept, the reason told here.
  if (Header->HasFlag(kelvo::SystemFlag::ArtNet) && ArtNetBindFailed && ArtNetBindFailed())
    InfoText.AppendString("\n\nArt-Net off: UDP port cannot be bound");
}

void CConsoleCore::ShowTimeSettings() {
  int hour = 0, minute = 0;
  SystemOptions().ConsoleLocalTime(hour, minute);
  InfoText.AppendString("Time Settings:\n");
  InfoText.AppendString("\nTime: ");
  InfoText.TabToColumn(kValueColumn);
  if (SystemOptions().ClockField() == 0) InfoText.InsertChar(kEditMark);
  InfoText.AppendNumber(hour);
  InfoText.AppendString(":");
  if (SystemOptions().ClockField() == 1) InfoText.InsertChar(kEditMark);
  if (minute < 10) InfoText.AppendString("0");
  InfoText.AppendNumber(minute);
}

void CConsoleCore::ShowScrollDisplayHelp() {
  InfoText.AppendString(
      "Scroll Display:\n"
      "- Wheel 1 layer 1 - Scroll live spots.\n"
      "- SHIFT + Wheel 1 - Scroll live extras.\n"
      "- Wheel 2 - Scroll live channels.\n"
      "- Wheel 3 - Scroll QList display.\n"
      "- For horizontal scrolling, press and hold down the wheel.");
}

// ---- time tables ----

bool CConsoleCore::IsEditedTimeField(std::uint32_t row, std::uint32_t bits) const {
  // The scene and step time screens edit the kind chosen of the bank chosen;
  // the cue time screen its selector's field.
  const std::uint32_t mode = Modes.CurrentMode;
  const bool banks = mode == kSceneTimeScreen || mode == kStepTimeScreen;
  const std::uint32_t bank = banks ? Path.SelectedLibraryBank : Cues().TimePart();
  const std::uint32_t mask = banks ? EditorKeys.Time.Kind : Cues().TimeSelector();
  if (row >= kFirstBankRow && row <= kFirstBankRow + 3) return bank == row - kFirstBankRow && (mask & bits) != 0;
  return bank == kOwnTimes && mask == bits;
}

void CConsoleCore::FormatFadeTime(std::uint32_t value, std::size_t width) {
  char text[16] = {};
  TimeText(value, text, std::min(width, sizeof text - 1));
  InfoText.AppendString(text);
}

void CConsoleCore::AppendTimeTableHead() {
  InfoText.TabToColumn(kFadeColumn);
  InfoText.AppendString("Fade");
  InfoText.TabToColumn(kDelayColumn);
  InfoText.AppendString("Delay\n");
}

void CConsoleCore::AppendTimeRow(const char* label, std::uint32_t row, std::uint32_t fade_bits,
                                 std::uint32_t delay_bits, const kelvo::TimePair& pair) {
  InfoText.AppendString(label);
  InfoText.TabToColumn(kFadeColumn);
  if (IsEditedTimeField(row, fade_bits)) InfoText.InsertChar(kEditMark);
  FormatFadeTime(pair.time, kFadeWidth);
  if (delay_bits == 0) return;
  InfoText.TabToColumn(kDelayColumn);
  if (IsEditedTimeField(row, delay_bits)) InfoText.InsertChar(kEditMark);
  FormatFadeTime(pair.delay, kFadeWidth);
}

void CConsoleCore::AppendBankTimeRows(const kelvo::TimePair* pairs) {
  static constexpr const char* kBanks[3] = {"\nFocus", "\nColor", "\nBeam"};
  for (std::uint32_t b = 0; b < 3; ++b) AppendTimeRow(kBanks[b], kFirstBankRow + b, kFadeIn, kDelayIn, pairs[b]);
}

void CConsoleCore::ShowBankTimeEditor() {
  if (!InfoText.Empty()) return;
  const kelvo::TimePair* pairs = Store.EditorTimes;
  AppendTimeTableHead();
  // The pairs the time screens edit: 2 the overall fade, 3..5 the banks.
  AppendTimeRow("Overall", kInRow, kFadeIn, kDelayIn, pairs[2]);
  InfoText.AppendString("\n");
  AppendBankTimeRows(pairs + 3);
  InfoText.AppendString("\n");
  InfoText.AppendString("Select Overall time or Parameter Bank(FCB) and Set Fade/Delay time using wheels.");
}

void CConsoleCore::ShowCueTimeEditor() {
  if (!InfoText.Empty()) return;
  const kelvo::TimePair* pairs = Objects.SnapTimes;
  AppendTimeTableHead();
  AppendTimeRow("In", kInRow, kFadeIn, kDelayIn, pairs[2]);
  AppendTimeRow("\nOut", kOutRow, kFadeOut, kDelayOut, pairs[1]);
  AppendBankTimeRows(pairs + 3);
  AppendTimeRow("\nFollow", kFollowRow, kFollow, 0, pairs[0]);
  InfoText.AppendString("\nSMPTE");
  InfoText.TabToColumn(kFadeColumn);
  if (IsEditedTimeField(kFollowRow, kSmpte)) InfoText.InsertChar(kEditMark);
  char smpte[kSmpteWidth] = {};
  FormatSmpteTime(Cues().CueSmpteTime(), Header->SMPTE_Frames, smpte, sizeof smpte);
  InfoText.AppendString(smpte);
}
