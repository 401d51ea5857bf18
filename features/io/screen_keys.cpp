// The keys of the I/O screen (141) and the screens it opens: sound to light
// (147), Ethernet (148), SMPTE (153) and MIDI (155), with their help
// (tables/screen_records.h). The keys they do not take go on to the options
// menu's, and from there to the setup menu's.
#include <array>

#include "features/io/io.h"
#include "features/patch/patch.h"
#include "tables/screen_key_rows.h"

namespace {

constexpr std::uint32_t kAny = kAnyArgument;
constexpr auto kToOptions = HandlerOf<&CIo::HandToSystemOptions>;

// The keys the options menu hands on that help names on these screens: SYS
// RATE has no option there.
constexpr auto kHandedOnKeys = HandedOn(
    JoinKeys(std::to_array<ScreenKey>({{kFnSysRate, kAny, kToOptions, kKeyRefused}}), kSetupMenuKeys), kToOptions);

constexpr auto kIoKeys = JoinKeys(std::to_array<ScreenKey>({
    {kFnSysRate, kAny, ArgumentOf<&CIo::RunIoOption>, kKeyRefused},
    {kFnOption, kAny, ArgumentOf<&CIo::RunIoOption>, 0, HelpOf<&CIo::OptionKeyHelp>},
    {kFnMidi, kAny, ArgumentOf<&CIo::RunIoOption>, 0, HelpOf<&CIo::OptionKeyHelp>},
    {kFnSoundToLight, kAny, KeylessOf<&CIo::OpenSoundToLightKey>},
    {kFnPcLink, kAny, KeylessOf<&CIo::PcLinkToggle>},
    {kFnUpload, kAny, KeylessOf<&CIo::UploadFromIo>},
}), kHandedOnKeys);

constexpr auto kSoundToLightKeys = JoinKeys(std::to_array<ScreenKey>({
    {kFnWheel, kAny, HandlerOf<&CIo::OnSoundToLightWheel>},
    {kFnBack, kAny, KeylessOf<&CIo::LeaveSoundToLight>},
}), kHandedOnKeys);

constexpr auto kEthernetKeys = JoinKeys(std::to_array<ScreenKey>({
    {kFnWheel, kAny, HandlerOf<&CIo::OnEthernetWheel>},
    {kFnKeypad, kAny, HandlerOf<&CIo::OnEthernetKeypad>, 0, KeypadKeyHelp},
    // O.K. keeps the settings of the screen.
    {kFnStore, kAny, KeylessOf<&CIo::ApplyEthernetSettings>, kHelpOk},
    {kFnNext, kAny, KeylessOf<&CIo::NextEthernetPort>, kHelpNetwork},
    {kFnEnableVc, kAny, KeylessOf<&CIo::ToggleNetworkDmx>, kHelpNetwork},
    {kFnEnableArtNet, kAny, KeylessOf<&CIo::ToggleArtNet>, kHelpNetwork},
}), kHandedOnKeys);

constexpr auto kSmpteKeys = JoinKeys(std::to_array<ScreenKey>({
    {kFnWheel, kAny, HandlerOf<&CIo::OnSmpteFramesWheel>},
    {kFnSmpte, kAny, ArgumentOf<&CIo::OnSmpteSoftKey>},
    {kFnTeachSmpte, kAny, KeylessOf<&CIo::SmpteTeach>},
}), kHandedOnKeys);

constexpr auto kMidiKeys = JoinKeys(std::to_array<ScreenKey>({
    {kFnWheel, kAny, HandlerOf<&CIo::OnMidiWheel>},
    {kFnLoadDefaults, kAny, KeylessOf<&CIo::LoadMidiDefaults>},
    {kFnMidi, kAny, KeylessOf<&CIo::ToggleMidi>},
}), kHandedOnKeys);

}  // namespace

const ScreenKeys IoScreenKeys{kIoKeys, nullptr, kToOptions};
const ScreenKeys SoundToLightScreenKeys{kSoundToLightKeys, nullptr, kToOptions};
const ScreenKeys EthernetScreenKeys{kEthernetKeys, nullptr, kToOptions};
const ScreenKeys SmpteScreenKeys{kSmpteKeys, nullptr, kToOptions};
const ScreenKeys MidiScreenKeys{kMidiKeys, nullptr, kToOptions};
