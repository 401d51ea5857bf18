/*
 * Turns console values into short screen texts: index lookups into name tables, and number, level,
 * time, rate, address and effect-field formatters that write into a caller's buffer. The Out
 * writer carries the buffer, its room and the count written. Each piece goes in whole or is
 * skipped, and most formatters return Out's count, so a text that runs out of room ends with the
 * last piece that fit. IntToText and the single-word answers instead write nothing and return 0
 * when they do not fit. FormatParamValue passes an effect field's selector on to the Effect
 * helpers.
 */
#include "tables/value_texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "show_data/containers.h"
#include "show_data/effect_waves.h"
#include "show_data/parameters.h"

namespace {

template <std::size_t N>
const char* Entry(const char* const (&table)[N], std::uint32_t i) {
  // N comes from the table's own size, so an index past its end gives "" instead of reading past
  // the array.
  return i < N ? table[i] : "";
}

constexpr const char* kBankNames[] = {"Focus", "Color", "Beam", "Int."};
constexpr const char* kSetNames[] = {"Chn", "Spot", "Extra"};
constexpr const char* kKindNames[] = {"",       "Scene", "Chase",    "Snap",  "Lib", "Group",
                                      "Effect", "Step",  "PlayBack", "Qlist", "Cue"};
constexpr const char* kShortForms[] = {"",     "(S#)",  "(C#)",  "(Sn#)", "(L#)", "(G#)",
                                       "(E#)", "(St#)", "(PB#)", "(QL#)", "(Q#)"};
constexpr std::uint32_t kObjectLimits[] = {0, 240, 72, 72, 84, 108, 72, 48, 22, 72, 9999};
constexpr const char* kPlaybackAbbreviations[] = {"*", "S", "C", "QL", "\x88\x89"};
constexpr const char* kOrientationNames[] = {"",      "-X",     "-Y",     "-X-Y",
                                             "X<->Y", "-X<->Y", "X<->-Y", "-X<->-Y"};
constexpr const char* kOrderWords[] = {"all", "wave", "one"};
constexpr const char* kSpreadWords[] = {"norm", "cen", "rand"};
constexpr const char* kDirectionWords[] = {"down", "cen", "up"};
constexpr const char* kCurveNames[] = {"Linear", "Inv",      "NonDim", "Park", "PreHeat",
                                       "Pulse",  "25%-100%", "",       "",     ""};

// A writer over the caller's room: each piece goes in whole or not at all.
struct Out {
  char* p;
  std::size_t room;
  std::size_t n = 0;
  bool Put(const char* s, std::size_t len) {
    // Comparing with room - n cannot overflow, because n never exceeds room.
    if (len > room - n) return false;
    std::memcpy(p + n, s, len);
    n += len;
    return true;
  }
  bool Put(const char* s) { return Put(s, std::strlen(s)); }
  bool Put(char c) { return Put(&c, 1); }
  bool Number(std::uint32_t v) {
    char d[12];
    // Twelve chars hold any 32-bit value and the terminator; k leaves out the terminator, so it is
    // not copied.
    const int k = std::snprintf(d, sizeof d, "%u", v);
    return Put(d, static_cast<std::size_t>(k));
  }
  bool TwoDigits(std::uint32_t v) {
    // Only the two lowest digits are written: 123 gives "23".
    const char d[2] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    return Put(d, 2);
  }
};

std::uint32_t Percent(std::uint64_t v, std::uint64_t full) {
  // Truncates, and 64-bit math keeps v * 100 in range for 24-bit values: 128 of 255 gives 12800 /
  // 255 = 50.
  return static_cast<std::uint32_t>(v * 100 / full);
}

// The period of an effect rate in hundredths: "m:ss.t" or "s.t".
std::size_t EffectPeriod(std::int32_t rate, Out& o) {
  // The period in hundredths ignores the sign of rate: rate 50 gives 1200, written " 12.0"; rate
  // 11 gives 5454, written " 54.5".
  const std::uint32_t p = 60000u / static_cast<std::uint32_t>(std::abs(rate));
  o.Put(' ');
  if (p / 6000 > 0) {
    o.Number(p / 6000);
    o.Put(':');
    o.TwoDigits(p / 100 % 60);
  } else {
    o.Number(p / 100);
  }
  o.Put('.');
  o.Put(static_cast<char>('0' + p % 100 / 10));
  return o.n;
}

std::size_t EffectRate(std::int16_t rate, Out& o) {
  const std::int32_t a = std::abs(static_cast<std::int32_t>(rate));
  // Magnitudes of 10 or less read "hold" and 1000 or more "cut", so EffectPeriod divides by at
  // least 11.
  if (a <= 10) return o.Put("hold") ? o.n : 0;
  if (a >= 1000) return o.Put("cut") ? o.n : 0;
  return EffectPeriod(rate, o);
}

std::size_t EffectOffset(const kelvo::CellEffect& e, const EffectFieldContext& c, Out& o) {
  // While the cell is selected, OptionField 1 to 4 shows the editor's chosen option in place of
  // the offset; any other value falls through to the percentage.
  if (c.Selected) {
    switch (c.OptionField) {
      case 1: o.Put(EffectOrderWord(c.OrderOption)); return o.n;
      case 2: o.Put(EffectSpreadWord(c.SpreadOption)); return o.n;
      case 3:
        if (o.Put("by ")) o.Number(c.StepCount);
        return o.n;
      case 4: o.Put(static_cast<char>(e.Rate >= 0 ? 128 : 129)); return o.n;
      default: break;
    }
  }
  // Offset is out of 16777215: 8388607 gives 49%.
  if (o.Number(Percent(e.Offset, 16777215))) o.Put('%');
  return o.n;
}

std::size_t EffectSize(const kelvo::CellEffect& e, const EffectFieldContext& c, Out& o) {
  std::int32_t size = e.Size;
  // An 8-bit size is widened by 257 before scaling against 32767: a 16-bit size of 16384 gives 50,
  // written "+50" since sign is set. If IntToText cannot fit, o.n becomes 0.
  if (c.EightBit) size *= 257;
  o.n = IntToText(size * 100 / 32767, o.p, o.room, true, false);
  return o.n;
}

std::size_t EffectLoops(const kelvo::CellEffect& e, const EffectFieldContext& c, Out& o) {
  // The running count is shown first, as "3/", only for a known parameter with a count under 255;
  // Loops 255 reads "Inf", giving "3/Inf".
  if (c.KnownParameter && c.LoopsLeft < 255 && o.Number(c.LoopsLeft)) o.Put('/');
  if (e.Loops == 255)
    o.Put("Inf");
  else
    o.Number(e.Loops);
  return o.n;
}

}  // namespace

const char* BankName(std::uint32_t bank) { return Entry(kBankNames, bank); }
const char* SetName(std::uint32_t set) { return Entry(kSetNames, set); }
const char* KindName(std::uint32_t type) { return Entry(kKindNames, type); }
const char* KindShortForm(std::uint32_t type) { return Entry(kShortForms, type); }
// Types 0 to 10 index the 11-entry table; anything else gives 0.
std::uint32_t ObjectLimit(std::uint32_t type) { return type <= 10 ? kObjectLimits[type] : 0; }

std::uint32_t DirectoryKindOfType(std::uint32_t type) {
  static constexpr std::uint32_t kKinds[11] = {0, 1, 4, 5, 3, 8, 9, 2, 0, 7, 5};
  return type < 11 ? kKinds[type] : 0;
}
char LibraryLetter(std::uint32_t paletteType) {
  // Palette types 0 to 2 index the three letters; others give '\0'.
  return paletteType < 3 ? "FCB"[paletteType] : '\0';
}
const char* PlaybackObjectAbbreviation(std::uint32_t kind) {
  return Entry(kPlaybackAbbreviations, kind);
}
const char* OrientationName(std::uint32_t bits) { return Entry(kOrientationNames, bits); }
const char* EffectOrderWord(std::uint32_t option) { return Entry(kOrderWords, option); }
const char* EffectSpreadWord(std::uint32_t option) { return Entry(kSpreadWords, option); }
const char* CurveName(std::uint32_t curve) { return Entry(kCurveNames, curve); }

char PortGlyph(std::uint32_t address) {
  constexpr char kGlyphs[4] = {static_cast<char>(143), static_cast<char>(144),
                               static_cast<char>(148), static_cast<char>(149)};
  // Each 512 addresses is one port, and & 3 wraps to four glyphs: address 600 gives port 1, 2048
  // gives port 0 again.
  return kGlyphs[(address / 512) & 3];
}

std::size_t IntToText(std::int32_t value, char* out, std::size_t room, bool sign, bool percent) {
  char text[16];
  std::size_t n = 0;
  // Zero gets no sign even when sign is asked for.
  if (sign && value != 0) text[n++] = value < 0 ? '-' : '+';
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  n += static_cast<std::size_t>(std::snprintf(text + n, sizeof text - n, "%u", magnitude));
  if (percent) text[n++] = '%';
  // The text is built locally first, so a buffer too small for all of it, such as 4 chars for
  // "-123%", gets nothing.
  if (n > room) return 0;
  std::memcpy(out, text, n);
  return n;
}

std::size_t UIntToText(std::uint32_t value, char* out, std::size_t n) {
  Out o{out, n};
  return o.Number(value) ? o.n : 0;
}

std::size_t UIntToTextPadded(std::uint32_t value, char* out, std::size_t n) {
  // Writes from the right and drops higher digits: 1234 with n 3 gives "234".
  for (std::size_t k = n; k-- > 0;) {
    out[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return n;
}

std::size_t LevelText(std::uint16_t value, const kelvo::ParameterRecord* param, char* out,
                      std::size_t room) {
  if (value == 0) return 0;
  std::uint32_t level = value;
  // Without a record, or where it has kResolution, the value is taken as 16-bit and its high byte
  // used; a nonzero value under 256 becomes 1 so it still shows.
  if (!param || param->Has(kelvo::ParameterRecord::kResolution)) {
    level = value / 256;
    if (level == 0) level = 1;
  }
  return LevelByteText(level, out, room);
}

std::size_t LevelByteText(std::uint32_t level, char* out, std::size_t room) {
  Out o{out, room};
  if (level == 0) return 0;
  // An 8-bit parameter with its byte above 255 would read over 100.
  if (level >= 255) return o.Put("FL") ? o.n : 0;
  // Levels 1 and 2 read "zr"; 3 to 254 are a percentage of 255, so 128 reads 50.
  if (level <= 2) return o.Put("zr") ? o.n : 0;
  return o.Number(Percent(level, 255)) ? o.n : 0;
}

std::size_t TimeText(std::uint32_t time, char* out, std::size_t room) {
  Out o{out, room};
  if (time == 0xFFFFFFFFu) return o.Put("---") ? o.n : 0;
  if (time == 0xFFFFFFFEu) return o.Put("Infinite") ? o.n : 0;
  if (time <= 1) return o.Put("Cut") ? o.n : 0;
  // Minutes do not wrap at 60: 12345 hundredths gives "2:03.4". Each piece goes in only if the one
  // before fit.
  if (o.Number(time / 6000) && o.Put(':') && o.TwoDigits(time / 100 % 60) && o.Put('.'))
    o.Put(static_cast<char>('0' + time % 100 / 10));
  return o.n;
}

std::size_t RateToText(std::int32_t value, char* out, std::size_t room, bool sign, bool percent,
                       bool effect) {
  Out o{out, room};
  if (value == 0) return o.Put("hold") ? o.n : 0;
  if (value == 1000) return o.Put("cut") ? o.n : 0;
  // 50 with sign, percent and effect gives "+50%E"; the letter is added only after digits were
  // written.
  o.n = IntToText(value, out, room, sign, percent);
  if (o.n) o.Put(effect ? 'E' : 'R');
  return o.n;
}

std::size_t RateWord(std::uint32_t rate, char* out, std::size_t room) {
  Out o{out, room};
  if (rate == 0) return o.Put("Hold") ? o.n : 0;
  if (rate == 1000) return o.Put("Cut") ? o.n : 0;
  if (o.Number(rate)) o.Put('%');
  return o.n;
}

std::size_t FractionPercentText(std::uint16_t v, char* out, std::size_t room) {
  Out o{out, room};
  if (o.Number(Percent(v, 65535))) o.Put('%');
  return o.n;
}

std::size_t CueNumberText(std::uint32_t tenths, char* out, std::size_t room) {
  Out o{out, room};
  // 125 tenths gives "12.5".
  if (o.Number(tenths / 10) && o.Put('.')) o.Put(static_cast<char>('0' + tenths % 10));
  return o.n;
}

std::size_t DmxAddressText(std::uint32_t address, char* out, std::size_t room) {
  if (room < 4) return 0;
  out[0] = PortGlyph(address);
  // The address within its port counts from 1 in three digits: 600 gives "089" after port 1's
  // glyph, 511 gives "512".
  return 1 + UIntToTextPadded(address % 512 + 1, out + 1, 3);
}

std::size_t SmpteText(std::uint32_t ms, std::uint8_t framesPerSecond, char* out,
                      std::size_t room) {
  Out o{out, room};
  if (ms == 0xFFFFFFFFu) return o.Put("---") ? o.n : 0;
  // A show without a frame rate shows the milliseconds.
  const std::uint32_t divisor = framesPerSecond == 0 ? 1 : 1000u / framesPerSecond;
  const std::uint32_t fields[4] = {ms / 3600000 % 24, ms % 3600000 / 60000, ms % 60000 / 1000,
                                   ms % 1000 / divisor};
  for (std::uint32_t k = 0; k < 4; ++k) {
    // Stops at the first field that does not fit, keeping the leading fields.
    if (k > 0 && !o.Put(':')) break;
    if (!o.Number(fields[k])) break;
  }
  return o.n;
}

std::size_t FormatParamValue(const kelvo::CellEffect& effect, std::uint32_t selector,
                             const EffectFieldContext& context, char* out, std::size_t room) {
  Out o{out, room};
  switch (selector) {
    case 1: {
      const kelvo::EffectWave* w = GetWaveEntry(effect.Prim, false);
      // The name field is fixed width, so strnlen bounds it when no terminator is present.
      if (w) o.Put(w->name, strnlen(w->name, sizeof w->name));
      return o.n;
    }
    case 2: return EffectRate(effect.Rate, o);
    case 4: return EffectOffset(effect, context, o);
    case 8: return EffectSize(effect, context, o);
    case 16:
      // Delta -2, -1 and 0 read down, cen and up; other values write nothing.
      if (effect.Delta >= -2 && effect.Delta <= 0) o.Put(kDirectionWords[effect.Delta + 2]);
      return o.n;
    case 128: return EffectLoops(effect, context, o);
    // Only one selector bit is handled per call; combined bits such as 3 give 0.
    default: return 0;
  }
}

const kelvo::EffectWave* GetWaveEntry(std::uint32_t wave, bool selectableOnly) {
  // Null for an index past the table, an empty name, or, when selectableOnly, a wave without
  // kGeneric.
  if (wave >= kelvo::wave::kCount) return nullptr;
  const kelvo::EffectWave& w = kelvo::EffectWaveTable()[wave];
  if (w.name[0] == '\0') return nullptr;
  if (selectableOnly && !(w.flags & kelvo::wave::kGeneric)) return nullptr;
  return &w;
}

std::uint32_t StepIndexOfValue(const kelvo::StepList& steps, std::uint16_t value) {
  const std::uint32_t count = steps.Count();
  // Fewer than two steps always gives step 0.
  if (count < 2) return 0;
  for (std::uint32_t k = 0; k < count; ++k)
    if (steps[k].MaxValue >= value) return k;
  return count - 1;
}
