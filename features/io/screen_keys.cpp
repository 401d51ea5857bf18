// The keys of the I/O screen (141) and the screens it opens: sound to light
// (147), Ethernet (148), SMPTE (153) and MIDI (155), with their help
// (tables/screen_records.h). The keys they do not take go on to the options
// menu's, and from there to the setup menu's.
#include "features/io/io.h"
#include "tables/screen_key_rows.h"

namespace {

constexpr std::uint32_t kAny = kAnyArgument;

constexpr ScreenKey kIoKeys[] = {
    {kFnSysRate, kAny, ArgumentOf<&CIo::RunIoOption>, kKeyRefused},
    {kFnOption, kAny, ArgumentOf<&CIo::RunIoOption>, 0, HelpOf<&CIo::OptionKeyHelp>},
    {kFnMidi, kAny, ArgumentOf<&CIo::RunIoOption>, 0, HelpOf<&CIo::OptionKeyHelp>},
    {kFnSoundToLight, kAny, KeylessOf<&CIo::OpenSoundToLightKey>},
    {kFnPcLink, kAny, KeylessOf<&CIo::PcLinkToggle>},
    {kFnUpload, kAny, KeylessOf<&CIo::UploadFromIo>},
};

constexpr ScreenKey kSoundToLightKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CIo::OnSoundToLightWheel>},
    {kFnBack, kAny, KeylessOf<&CIo::LeaveSoundToLight>},
};

constexpr ScreenKey kEthernetKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CIo::OnEthernetWheel>},
    {kFnKeypad, kAny, HandlerOf<&CIo::OnEthernetKeypad>, 0, KeypadKeyHelp},
    // O.K. keeps the settings of the screen.
    {kFnStore, kAny, KeylessOf<&CIo::ApplyEthernetSettings>, kHelpOk},
    {kFnNext, kAny, KeylessOf<&CIo::NextEthernetPort>, kHelpNetwork},
    {kFnEnableVc, kAny, KeylessOf<&CIo::ToggleNetworkDmx>, kHelpNetwork},
    {kFnEnableArtNet, kAny, KeylessOf<&CIo::ToggleArtNet>, kHelpNetwork},
};

constexpr ScreenKey kSmpteKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CIo::OnSmpteFramesWheel>},
    {kFnSmpte, kAny, ArgumentOf<&CIo::OnSmpteSoftKey>},
    {kFnTeachSmpte, kAny, KeylessOf<&CIo::SmpteTeach>},
};

constexpr ScreenKey kMidiKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CIo::OnMidiWheel>},
    {kFnLoadDefaults, kAny, KeylessOf<&CIo::LoadMidiDefaults>},
    {kFnMidi, kAny, KeylessOf<&CIo::ToggleMidi>},
};

}  // namespace

const ScreenKeys IoScreenKeys{.keys = kIoKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys SoundToLightScreenKeys{.keys = kSoundToLightKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys EthernetScreenKeys{.keys = kEthernetKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys SmpteScreenKeys{.keys = kSmpteKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys MidiScreenKeys{.keys = kMidiKeys, .handsOnTo = screen::kSystemOptions};
