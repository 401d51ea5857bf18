// The built-in effects as a table, turned into effect records on first use:
// each a Type 4 look with pair-2 time 200 and one effect body of fixture
// records for any fixture.
#include "tables/builtin_effects.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "show_data/containers.h"
#include "show_data/effect_waves.h"
#include "show_data/lpr_record.h"
#include "show_data/parameter_codes.h"

namespace automatic {
namespace {

namespace w = kelvo::wave;

// Both values go into an effect's Delta, which ValueOf casts to std::int8_t, so kCentre is stored
// as -1 and kDown as -2.
constexpr std::uint8_t kCentre = 255;
constexpr std::uint8_t kDown = 254;
// Passed to LprRecord::Init as the record Type of every built-in effect.
constexpr std::uint32_t kEffectType = 4;
// Each record is built in a zeroed buffer of this many bytes and trimmed to TotalSize afterwards;
// the body builder is given half of it.
constexpr std::uint32_t kRecordRoom = 8192;

// One parameter entry: a value, an effect block, or both.
struct Entry {
  const char* code;  // the parameter's short name
  std::uint16_t value = 0;
  std::uint8_t wave = 0;  // 0: no effect block
  // The fields from rate through mult reach the record only when wave is non-zero; with wave 0
  // ValueOf ignores them.
  std::int16_t rate = 0;
  std::uint32_t offset = 0;
  std::int16_t size = 0;
  std::uint8_t delta = 0;
  std::uint8_t on = 1, total = 1, mult = 1;
};

// V makes a value-only entry. E makes an entry with both a value and an effect block, and defaults
// on, total and mult to 1 as Entry does.
constexpr Entry V(const char* code, std::uint16_t value) { return {code, value}; }
constexpr Entry E(const char* code, std::uint16_t value, std::uint8_t wave, std::int16_t rate,
                  std::uint32_t offset, std::int16_t size, std::uint8_t delta, std::uint8_t on = 1,
                  std::uint8_t total = 1, std::uint8_t mult = 1) {
  return {code, value, wave, rate, offset, size, delta, on, total, mult};
}

using Fixture = std::vector<Entry>;

// mask goes to EffectBodyBuilder, and each Fixture becomes one BeginFixture run. time goes to Init
// and tag to PackCells; only Fly Out overrides the defaults, with 100 and 0.
struct Effect {
  const char* name;
  std::uint8_t mask;  // 4 effect fields only, 5 value and effect fields
  std::vector<Fixture> fixtures;
  std::uint32_t time = 200;
  std::uint32_t tag = 9999;
};

// Linear scan over every short name. An unknown name yields 0xFFFF, the same value as kNoCode, and
// that code is passed on to AddEntry unchanged.
std::uint16_t CodeOf(const char* name) {
  for (std::uint16_t code = 0; code < kelvo::kParameterCodeCount; ++code)
    if (std::string_view(kelvo::ParameterShortName(code)) == name) return code;
  return 0xFFFF;
}

// Builds 28 fixture records. For k 22 and 23, X is held at 32768 and Y gets a rate-135 cosine with
// its own offset. Every other k gets a Y cosine whose offset alternates with parity: for example
// k=4 takes 0 and k=5 takes 8388607.
std::vector<Fixture> Scissor() {
  std::vector<Fixture> records;
  for (std::uint32_t k = 0; k < 28; ++k) {
    if (k == 22 || k == 23)
      records.push_back({V("X", 32768),
                         E("Y", 33024, w::kCos, 135, k == 22 ? 11259562 : 2870953, 11519, kCentre)});
    else
      records.push_back({E("Y", 0, w::kCos, 100, k % 2 == 0 ? 0 : 8388607, 16383, kCentre)});
  }
  return records;
}

// The offsets are 0, 1/3 and 2/3 of 16777215, and On/Total is 1/3 for each of the three fixture
// records.
std::vector<Fixture> ThreeCircleShadow() {
  std::vector<Fixture> records;
  for (const std::uint32_t offset : {0u, 5592405u, 11184810u})
    records.push_back({E("Dimmer", 1, w::kJump, 565, offset, -127, kDown, 1, 3, 1)});
  return records;
}

// A beam fixture record: fixed values for the other beam parameters, with the effect carried by
// Iris. The two callers differ only in value, wave, rate and offset.
Fixture Iris(std::uint16_t value, std::uint8_t wave, std::int16_t rate, std::uint32_t offset) {
  return {V("GWhl", 1), V("RotGB", 1), V("RotGbInd", 1), V("Focus", 128),
          E("Iris", value, wave, rate, offset, 127, 0), V("Zoom", 64), V("Strobe", 1), V("Beam-Spd", 255)};
}

// Entry i becomes effect kFirstEffect + i, so Circle is 49 and Frost Pulse, the 20th entry, is 68;
// 69..72 stay empty. The table must not outgrow the fixed arrays that Records and
// BuiltInEffectName index by i.
std::vector<Effect> Table() {
  return {
      {"Circle", 4, {{E("X", 0, w::kFade, 100, 0, 8447, kCentre), E("Y", 0, w::kCos, 100, 0, 8447, kCentre)}}},
      {"Scan", 4, {{E("X", 0, w::kCos, 100, 0, 8447, kCentre)}}},
      {"Fly Out", 4, {{E("Y", 0, w::kFade, 100, 0, 11775, kCentre)}}, 100, 0},
      {"Scissor", 5, Scissor()},
      {"Spiral", 5, {{E("X", 32768, w::kSpiralX, 30, 1237285, 16383, kCentre),
                      E("Y", 32768, w::kSpiralY, 30, 1237285, 16383, kCentre)}}},
      {"Triangle", 4, {{E("X", 0, w::kTri, 100, 0, 16383, kCentre),
                        E("Y", 0, w::kSaw, 100, 0, 16383, kCentre, 2, 3, 1)}}},
      {"Square", 4, {{E("X", 0, w::kTrpz, 100, 0, 16383, kCentre, 3, 4, 1),
                      E("Y", 0, w::kTrpz, 100, 4194304, 16383, kCentre, 3, 4, 1)}}},
      {"Cyan Mag", 5, {{E("Cyan", 1, w::kCos, 100, 0, 127, 0), E("Magenta", 1, w::kCos, 100, 8388608, 127, 0),
                        V("Yellow", 1), V("CWhl", 1)}}},
      {"Mag  Yel", 5, {{V("Cyan", 1), E("Magenta", 1, w::kCos, 100, 0, 127, 0),
                        E("Yellow", 1, w::kCos, 100, 8519680, 127, 0), V("CWhl", 1)}}},
      {"CyanYel", 5, {{E("Cyan", 1, w::kCos, 100, 0, 127, 0), V("Magenta", 1),
                       E("Yellow", 1, w::kCos, 100, 8519680, 127, 0), V("CWhl", 1)}}},
      {"CyanYel Mag", 5, {{E("Cyan", 1, w::kCos, 100, 0, 127, 0), E("Magenta", 1, w::kCos, 100, 5701632, 127, 0),
                           E("Yellow", 1, w::kCos, 100, 11141120, 127, 0), V("CWhl", 1)}}},
      {"Dim On Off", 5, {{E("Dimmer", 1, w::kJump, 565, 14076073, 127, 0)}}},
      {"Dim Fade", 4, {{E("Dimmer", 0, w::kSaw, 325, 2417627, 127, 0)}}},
      {"3Cir Shadow", 5, ThreeCircleShadow()},
      {"IrisFade", 5, {Iris(55, w::kCos, 245, 4949430)}},
      {"IrisPulse", 5, {Iris(65, w::kPulse, 155, 8263256)}},
      {"Foc Fade", 5, {{V("GWhl", 1), V("RotGB", 1), V("RotGbInd", 1), E("Focus", 1, w::kCos, 100, 0, 127, 0),
                        V("Iris", 255), V("Zoom", 64), V("Strobe", 1), V("Beam-Spd", 255)}}},
      {"ZoomFade", 5, {{V("GWhl", 1), V("RotGB", 1), V("RotGbInd", 1), V("RotGbFnc", 1), V("EffWhl", 1),
                        V("EFW-Rot", 1), V("Focus", 128), V("Iris", 255),
                        E("Zoom", 129, w::kCos, 155, 14305519, 127, kCentre), V("Shutter", 255)}}},
      {"Frost Fade", 5, {{V("BeamShp", 1), E("Frost", 1, w::kCos, 100, 0, 127, 0), V("Speed", 1)}}},
      {"Frost Pulse", 5, {{V("BeamShp", 1), E("Frost", 1, w::kPulse, 245, 4482596, 127, 0), V("Speed", 1)}}},
  };
}

// value is always copied. The effect block keeps its defaults unless wave is set, and Loops is
// then fixed at 255.
kelvo::CellValue ValueOf(const Entry& e) {
  kelvo::CellValue v;
  v.value = e.value;
  if (e.wave != 0) {
    v.effect.Prim = e.wave;
    v.effect.Rate = e.rate;
    v.effect.Offset = e.offset;
    v.effect.Size = e.size;
    v.effect.Delta = static_cast<std::int8_t>(e.delta);
    v.effect.Loops = 255;
    v.effect.On = e.on;
    v.effect.Total = e.total;
    v.effect.Mult = e.mult;
  }
  return v;
}

// The body is assembled first; Init, PackCells with no cell values, SetBody and SetName then run
// in order, and && stops at the first one that fails.
std::vector<std::uint8_t> BuildRecord(const Effect& effect) {
  kelvo::EffectBodyBuilder body(effect.mask, kRecordRoom / 2);
  for (const Fixture& fixture : effect.fixtures) {
    body.BeginFixture();
    for (const Entry& e : fixture) body.AddEntry(CodeOf(e.code), ValueOf(e));
  }
  std::vector<std::uint8_t> bytes(kRecordRoom, 0);
  kelvo::LprRecord look(bytes.data(), kRecordRoom);
  const kelvo::ParamValueArray none;
  // A record that cannot be built whole is left empty: the effect then reads
  // as missing rather than half made.
  const bool built = look.Init(kEffectType, effect.time) == msg::Done &&
                     look.PackCells(none, effect.tag, nullptr, kelvo::LprRigView{}) == msg::Done &&
                     look.SetBody(body.Bytes()) == msg::Done && look.Named().SetName(effect.name) == msg::Done;
  if (!built) return {};
  // Drops the unused tail of the kRecordRoom buffer.
  bytes.resize(look.TotalSize());
  return bytes;
}

// The records are built once, on the first call, as a function-local static. Slots beyond the
// table stay empty vectors.
const std::array<std::vector<std::uint8_t>, kLastEffect - kFirstEffect + 1>& Records() {
  static const auto records = [] {
    std::array<std::vector<std::uint8_t>, kLastEffect - kFirstEffect + 1> out;
    const std::vector<Effect> table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) out[i] = BuildRecord(table[i]);
    return out;
  }();
  return records;
}

}  // namespace

// The pointer refers to static storage that lives as long as the program. Numbers 69..72 map to
// empty slots, so they also return null.
const std::vector<std::uint8_t>* BuiltInEffectRecord(std::uint32_t n) {
  if (n < kFirstEffect || n > kLastEffect) return nullptr;
  const std::vector<std::uint8_t>& r = Records()[n - kFirstEffect];
  return r.empty() ? nullptr : &r;
}

// The names are gathered separately from a second Table() call. The {} initialiser leaves slots
// beyond the table null, which makes 69..72 return null.
const char* BuiltInEffectName(std::uint32_t n) {
  static const auto names = [] {
    std::array<const char*, kLastEffect - kFirstEffect + 1> out{};
    static const std::vector<Effect> table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) out[i] = table[i].name;
    return out;
  }();
  return n >= kFirstEffect && n <= kLastEffect ? names[n - kFirstEffect] : nullptr;
}

}  // namespace automatic
