// A USITT ASCII show text as another console or an editor may write it: a
// text the reader takes holds only what the console can build, and its
// names read back as the writer would write them.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "show_data/usitt_ascii.h"

using namespace kelvo;

namespace {

void CheckName(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fuzz::Broken("a name holds no control character");
  if (AsciiName(text) != text) fuzz::Broken("a name is read as the writer writes it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  AsciiShow show;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ReadUsittAscii(text, show, error) != msg::Done) {
    if (error.empty()) fuzz::Broken("a refusal says why");
    return 0;
  }
  for (const AsciiCue& cue : show.cues) {
    CheckName(cue.text);
    if (cue.qlist == 0 || cue.qlist > ascii_limit::kQlists) fuzz::Broken("a cue's Qlist exists");
    if (cue.key > ascii_limit::kCueKey * 10 + 9) fuzz::Broken("a cue number is in range");
    for (const AsciiChannelLevel& c : cue.channels)
      if (c.channel == 0 || c.channel > ascii_limit::kChannels) fuzz::Broken("a channel exists");
    for (const AsciiSpotLevel& s : cue.spots)
      if (s.spot == 0 || s.spot > ascii_limit::kSpots) fuzz::Broken("a spot exists");
  }
  for (const AsciiLibrary& l : show.libraries) CheckName(l.text);
  for (const AsciiGroup& g : show.groups) CheckName(g.text);
  for (const AsciiDeviceDef& d : show.devices) CheckName(d.name);
  return 0;
}
