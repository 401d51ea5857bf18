/*
 * Reads a USITT ASCII show text into an AsciiShow one line at a time, and holds the cue-number,
 * time and padding helpers that reading and writing share. ReadUsittAscii cuts the text at '\n'
 * and gives each line to a Reader. The Reader strips comments and upper-cases the keyword. It then
 * passes the keyword to the open section (cue, library, group, or a skipped foreign one), or to
 * TopLevel, where a primary keyword may open a new section. The "$" keywords count only after a
 * MANUFACTURER line that matches kAsciiManufacturer. The first failure writes "line N: ..." to
 * error and stops the read, while ENDDATA stops it without an error.
 */
#include "show_data/usitt_ascii.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kelvo {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The sizes are compared first, so std::equal never reads past the end of b.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// All digits (leading zeros allowed); values that outgrow the limits of any
// field read here stop at a ceiling, so the range check refuses them.
bool ParseUnsigned(std::string_view s, std::uint32_t& out) {
  // Each step clamps at 0xFFFFFFFF, so "99999999999" reads as 4294967295; the clamped value times
  // 10 plus 9 still fits in 64 bits.
  if (s.empty()) return false;
  std::uint64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(c - '0'), 0xFFFFFFFFull);
  }
  out = static_cast<std::uint32_t>(v);
  return true;
}

// Splits at whitespace and commas, dropping empty pieces.
std::vector<std::string_view> Entries(std::string_view s) {
  // For example, " 1, 2@50 ,,3" gives "1", "2@50" and "3".
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != ',') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Splits an entry at the first of the separators; false when none is there.
bool SplitAt(std::string_view s, std::string_view separators, std::string_view& left, std::string_view& right) {
  // Any of the separators may split the entry, and either side may be empty: with "@/", the entry
  // "5/80" gives "5" and "80", and "5@" gives "5" and "".
  const std::size_t at = s.find_first_of(separators);
  if (at == std::string_view::npos) return false;
  left = s.substr(0, at);
  right = s.substr(at + 1);
  return true;
}

// Foreign: a section of another console's (a "$" keyword it does not share,
// or a standard section kept nowhere here); its lines are skipped.
enum class Section { None, Cue, Library, Group, Foreign };

// The keywords that only carry values of the section they stand in.
bool IsSecondary(const std::string& key) {
  // "$$" keywords count as secondary whoever wrote them, so inside a foreign section they are
  // skipped and do not close it.
  return key == "CHAN" || key == "TEXT" || key == "DOWN" || key == "UP" || key == "LINK" || key.rfind("$$", 0) == 0;
}

// A keyword that opens a section this console does not keep: a maker's own
// primary keyword (one "$") or a standard one nothing here is built from.
bool OpensForeignSection(const std::string& key) {
  // "$$" is tested first because it also begins with '$'.
  if (key.rfind("$$", 0) == 0) return false;
  return key.front() == '$' || key == "SUB" || key == "CLEAR" || key == "IDENT";
}

// A name as the writer would write it back: control characters become
// spaces and the ends are trimmed, so a round trip keeps the name.
std::string TextValue(std::string_view rest) { return std::string(Trim(AsciiName(Trim(rest)))); }

// Holds the state one line hands to the next: the open section, the Qlist later cues go to (1
// until a $QLIST line), whether the file is this console's own, and whether ENDDATA has come.
// Section keywords push a cue, library or group, and the lines that follow write into back() of
// that list.
class Reader {
 public:
  Reader(AsciiShow& show, std::string& error) : show_(show), error_(error) {}

  bool Line(std::uint32_t number, std::string_view text);
  bool Ended() const { return ended_; }

 private:
  // It always returns false, so a handler can end with return Fail(...).
  bool Fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }
  // Both bounds are inclusive, and a value clamped by ParseUnsigned lies above every high used
  // here, so it is refused with the range message.
  bool Number(std::string_view s, std::uint32_t low, std::uint32_t high, const char* what, std::uint32_t& out) {
    if (!ParseUnsigned(s, out)) return Fail(std::string("not a number: ") + what + " \"" + std::string(s) + "\"");
    if (out < low || out > high)
      return Fail(std::string(what) + " " + std::string(s) + " is outside " + std::to_string(low) + ".." +
                  std::to_string(high));
    return true;
  }
  bool Level(std::string_view s, AsciiLevelForm plain, AsciiLevel& out);
  bool CueNumber(std::string_view s, std::uint32_t& key);
  bool Time(std::string_view s, std::uint32_t& out);

  // True when the keyword belongs to the open section and was handled there.
  bool InSection(const std::string& key, std::string_view rest, bool& ok);
  bool TopLevel(const std::string& key, std::string_view rest);
  bool IsKnown(const std::string& key) const;

  bool Patch(std::string_view rest);
  bool DeviceDef(std::string_view rest);
  bool SpotPatch(std::string_view rest);
  bool SpotXY(std::string_view rest);
  bool Qlist(std::string_view rest);
  bool Cue(std::string_view rest);
  bool Library(std::uint32_t row, std::string_view rest);
  bool Group(std::string_view rest);
  bool Channels(std::string_view rest);
  bool SpotLevels(std::string_view rest, std::vector<AsciiSpotLevel>& out, bool with_refs);
  bool GroupSpots(std::string_view rest);
  bool UpDown(std::string_view rest, std::uint32_t& time, std::uint32_t& delay);
  bool Link(std::string_view rest);
  bool Loop(std::string_view rest);

  AsciiShow& show_;
  std::string& error_;
  std::uint32_t line_ = 0;
  Section section_ = Section::None;
  std::uint32_t qlist_ = 1;
  bool own_ = false;  // the "$" keywords are this console's only in its own files
  bool ended_ = false;
};

bool Reader::Level(std::string_view s, AsciiLevelForm plain, AsciiLevel& out) {
  if (EqualNoCase(s, "FL")) {
    out = {100, AsciiLevelForm::Percent};
    return true;
  }
  if (!s.empty() && (s[0] == 'H' || s[0] == 'h')) {
    std::uint32_t v = 0;
    const std::string_view hex = s.substr(1);
    if (hex.empty() || hex.size() > 2 || !std::all_of(hex.begin(), hex.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
      return Fail("bad hexadecimal level \"" + std::string(s) + "\"");
    // For example, "HFF" gives 15·16 + 15 = 255, and "H8" gives 8.
    for (const char c : hex) v = v * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                                          ? c - '0'
                                                                          : std::toupper(c) - 'A' + 10);
    out = {v, AsciiLevelForm::Hex};
    return true;
  }
  // Other consoles may write a fraction of a percent; the whole percent counts.
  const std::string_view whole = plain == AsciiLevelForm::Percent ? s.substr(0, s.find('.')) : s;
  if (whole.size() != s.size() && !std::all_of(s.begin() + static_cast<std::ptrdiff_t>(whole.size()) + 1, s.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }))
    return Fail("bad level \"" + std::string(s) + "\"");
  std::uint32_t v = 0;
  if (!Number(whole, 0, plain == AsciiLevelForm::Raw ? 65535 : 100, "level", v)) return false;
  out = {v, plain};
  return true;
}

bool Reader::CueNumber(std::string_view s, std::uint32_t& key) {
  // ParseCueNumber yields tenths, so 999.9 is 9999; its out-of-range ceiling lands in the second
  // test.
  key = ParseCueNumber(s);
  if (key == kAsciiNone) return Fail("bad cue number \"" + std::string(Trim(s)) + "\"");
  if (key > ascii_limit::kCueKey) return Fail("cue number " + std::string(Trim(s)) + " is above 999.9");
  return true;
}

bool Reader::Time(std::string_view s, std::uint32_t& out) {
  if (!ParseAsciiTime(s, out)) return Fail("bad time \"" + std::string(s) + "\"");
  return true;
}

bool Reader::IsKnown(const std::string& key) const {
  // A keyword on neither list goes to the foreign-section handling in Line; the "$" list is
  // consulted only once own_ is set.
  static const char* const kPlain[] = {"MANUFACTURER", "CONSOLE", "SET",  "PATCH", "TEXT", "DOWN",
                                       "UP",           "LINK",    "CHAN", "CUE",   "GROUP", "ENDDATA"};
  static const char* const kOwn[] = {"$VER",    "$DEVICEDEF", "$PATCHSPOT", "$PATCHXY", "$$DELAY", "$$LOOP",
                                     "$$SPOT",  "$QLIST",     "$LIB_P",     "$LIB_C",   "$LIB_G"};
  for (const char* k : kPlain)
    if (key == k) return true;
  if (!own_) return false;
  for (const char* k : kOwn)
    if (key == k) return true;
  return false;
}

bool Reader::Line(std::uint32_t number, std::string_view text) {
  // line_ is stored first so that every Fail on this line carries its number.
  line_ = number;
  text = Trim(text);
  // Blank lines and lines that begin with "!" are whole-line comments.
  if (text.empty() || text.front() == '!') return true;
  const std::size_t end = text.find_first_of(" \t");
  // The keyword runs to the first space or tab and is upper-cased, so "cue" matches "CUE"; rest
  // keeps its leading separator, and each handler trims or splits it.
  const std::string key = Upper(text.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
  // A name may hold "!"; everywhere else it starts a comment.
  if (key != "TEXT" && key != "$DEVICEDEF") rest = rest.substr(0, rest.find('!'));
  if (!IsKnown(key)) {
    // Another console's secondary keyword is skipped and the section goes on;
    // its primary keyword ends the section and takes the lines after it.
    if (OpensForeignSection(key)) section_ = Section::Foreign;
    return true;
  }
  bool ok = true;
  // A known keyword the open section does not take closes that section before TopLevel reads it,
  // so a CUE line after a GROUP section ends the group and opens the new cue.
  if (InSection(key, rest, ok)) return ok;
  section_ = Section::None;
  return TopLevel(key, rest);
}

bool Reader::InSection(const std::string& key, std::string_view rest, bool& ok) {
  switch (section_) {
    case Section::Cue: {
      AsciiCue& cue = show_.cues.back();
      // back() is there because Section::Cue is set only after Cue has pushed a cue; $$DELAY sets
      // only the up delay, and UP may set it too, so the later line wins.
      if (key == "CHAN") ok = Channels(rest);
      else if (key == "TEXT") cue.text = TextValue(rest);
      else if (key == "DOWN") ok = UpDown(rest, cue.down, cue.down_delay);
      else if (key == "UP") ok = UpDown(rest, cue.up, cue.up_delay);
      else if (key == "$$DELAY") ok = Time(Trim(rest), cue.up_delay);
      else if (key == "LINK") ok = Link(rest);
      else if (key == "$$LOOP") ok = Loop(rest);
      else if (key == "$$SPOT") ok = SpotLevels(rest, cue.spots, true);
      else return false;
      return true;
    }
    case Section::Library: {
      AsciiLibrary& lib = show_.libraries.back();
      if (key == "TEXT") lib.text = TextValue(rest);
      else if (key == "$$SPOT") ok = SpotLevels(rest, lib.spots, false);
      else return false;
      return true;
    }
    case Section::Group: {
      AsciiGroup& group = show_.groups.back();
      if (key == "TEXT") group.text = TextValue(rest);
      else if (key == "CHAN") ok = Channels(rest);
      else if (key == "$$SPOT") ok = GroupSpots(rest);
      else return false;
      return true;
    }
    case Section::Foreign:
      // In a foreign section, secondary keywords are taken and ignored with ok left true; a
      // primary keyword returns false, and Line then closes the section.
      return IsSecondary(key);
    case Section::None:
      break;
  }
  return false;
}

bool Reader::TopLevel(const std::string& key, std::string_view rest) {
  if (key == "MANUFACTURER") {
    show_.manufacturer = Trim(rest);
    // own_ is decided here, so "$" lines before MANUFACTURER are skipped as another maker's, and a
    // later MANUFACTURER line can change the reading.
    own_ = EqualNoCase(show_.manufacturer, kAsciiManufacturer);
  } else if (key == "CONSOLE") {
    show_.console = Trim(rest);
  } else if (key == "PATCH") {
    return Patch(rest);
  } else if (key == "CUE") {
    return Cue(rest);
  } else if (key == "GROUP") {
    return Group(rest);
  } else if (key == "ENDDATA") {
    ended_ = true;
  } else if (key == "$DEVICEDEF") {
    return DeviceDef(rest);
  } else if (key == "$PATCHSPOT") {
    return SpotPatch(rest);
  } else if (key == "$PATCHXY") {
    return SpotXY(rest);
  } else if (key == "$QLIST") {
    return Qlist(rest);
  } else if (key == "$LIB_P" || key == "$LIB_C" || key == "$LIB_G") {
    // The row is 0 for $LIB_P, 1 for $LIB_C and 2 for $LIB_G.
    return Library(key == "$LIB_P" ? 0 : key == "$LIB_C" ? 1 : 2, rest);
  }
  // SET, $VER and the section keywords outside their sections carry
  // nothing the show is built from.
  return true;
}

bool Reader::Patch(std::string_view rest) {
  const std::vector<std::string_view> entries = Entries(rest);
  // Only the first patch page exists here; other pages are other consoles'.
  if (entries.empty() || entries[0] != "1") return true;
  show_.patch_seen = true;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    std::string_view channel, target, address, level;
    if (!SplitAt(entries[i], "<", channel, target)) return Fail("patch entry without \"<\": " + std::string(entries[i]));
    // The level after "@" is the proportion the address passes on.
    if (!SplitAt(target, "@", address, level)) address = target;
    AsciiPatchEntry e;
    AsciiLevel proportion{100, AsciiLevelForm::Percent};
    // With no "@" part, the proportion stays at full, 100 percent.
    if (!level.empty() && !Level(level, AsciiLevelForm::Percent, proportion)) return false;
    // Rounded up, so that the percent written back is the one read.
    e.proportion = static_cast<std::uint8_t>(
        proportion.form == AsciiLevelForm::Hex ? proportion.level : (proportion.level * 255 + 99) / 100);
    std::uint32_t c = 0, a = 0;
    if (!Number(channel, 1, ascii_limit::kChannels, "channel", c)) return false;
    // The number is parsed before the range check so that 65536 can be recognised, because it lies
    // above the address range.
    if (!ParseUnsigned(address, a)) return Fail("not a number: DMX address \"" + std::string(address) + "\"");
    // 65536 is how an unpatched channel is written.
    if (a != 65536 && !Number(address, 1, ascii_limit::kAddresses, "DMX address", a)) return false;
    e.channel = static_cast<std::uint16_t>(c);
    // Stored addresses are zero-based: DMX address 1 is stored as 0.
    e.address = a == 65536 ? kAsciiNone : a - 1;
    show_.patch.push_back(e);
  }
  return true;
}

bool Reader::DeviceDef(std::string_view rest) {
  // Tab-separated: the name may hold spaces.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Fields run between tabs. fields[0] is whatever precedes the first tab and is not used,
  // fields[1] is the number, fields[2] is the name, and any later fields are not read.
  for (std::size_t at = rest.find('\t'); ; at = rest.find('\t', start)) {
    fields.push_back(rest.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (fields.size() < 3) return Fail("device definition without number and name");
  AsciiDeviceDef d;
  if (!Number(Trim(fields[1]), 1, ascii_limit::kDevices, "device number", d.number)) return false;
  d.name = TextValue(fields[2]);
  if (d.name.empty()) return Fail("device definition without a name");
  d.line = line_;
  // A repeat of the same number with the same name is taken once, and its later lines add nothing;
  // the same number with a different name is an error.
  for (const AsciiDeviceDef& other : show_.devices) {
    if (other.number != d.number) continue;
    if (other.name != d.name) return Fail("device " + std::to_string(d.number) + " is defined twice");
    return true;  // a device of more than six parameters takes several lines
  }
  show_.devices.push_back(d);
  return true;
}

bool Reader::SpotPatch(std::string_view rest) {
  show_.patch_seen = true;
  for (const std::string_view entry : Entries(rest)) {
    std::string_view spot, target, device, place, address, port;
    // Each entry has the form spot=device<address/port, and a missing separator anywhere fails the
    // whole line.
    if (!SplitAt(entry, "=", spot, target) || !SplitAt(target, "<", device, place) ||
        !SplitAt(place, "/", address, port))
      return Fail("bad spot patch entry \"" + std::string(entry) + "\"");
    AsciiSpotPatch p;
    std::uint32_t s = 0, a = 0, u = 0;
    if (!Number(spot, 1, ascii_limit::kSpots, "spot", s) ||
        !Number(device, 1, ascii_limit::kDevices, "device number", p.device) ||
        !Number(address, 0, 512, "address in port", a) || !Number(port, 0, ascii_limit::kPorts, "port", u))
      return false;
    if ((a == 0) != (u == 0)) return Fail("spot " + std::to_string(s) + ": address and port must both be 0 or neither");
    p.spot = static_cast<std::uint16_t>(s);
    // Ports of 512 addresses are flattened to one zero-based address: address 10 in port 2 gives
    // 512 + 9 = 521, and 0/0 means unpatched.
    p.address = u == 0 ? kAsciiNone : (u - 1) * 512 + a - 1;
    p.line = line_;
    show_.spot_patch.push_back(p);
  }
  return true;
}

bool Reader::SpotXY(std::string_view rest) {
  for (const std::string_view entry : Entries(rest)) {
    std::string_view spot, bits;
    std::uint32_t s = 0, b = 0;
    if (!SplitAt(entry, "<", spot, bits)) return Fail("bad orientation entry \"" + std::string(entry) + "\"");
    // Entries have the form spot<bits, with the orientation bits from 0 to 7.
    if (!Number(spot, 1, ascii_limit::kSpots, "spot", s) || !Number(bits, 0, 7, "orientation", b)) return false;
    show_.orientation.push_back({static_cast<std::uint16_t>(s), static_cast<std::uint8_t>(b)});
  }
  return true;
}

bool Reader::Qlist(std::string_view rest) {
  // The Qlist number persists in qlist_ for every later CUE and is listed once, even when it holds
  // no cue.
  if (!Number(Trim(rest), 1, ascii_limit::kQlists, "Qlist", qlist_)) return false;
  if (std::find(show_.qlists.begin(), show_.qlists.end(), qlist_) == show_.qlists.end())
    show_.qlists.push_back(qlist_);
  return true;
}

bool Reader::Cue(std::string_view rest) {
  // Other consoles may add a page after the number.
  const std::vector<std::string_view> entries = Entries(rest);
  AsciiCue cue;
  // An empty rest reaches CueNumber as an empty view and fails as a bad cue number.
  if (!CueNumber(entries.empty() ? std::string_view() : entries[0], cue.key)) return false;
  cue.qlist = qlist_;
  cue.line = line_;
  if (std::find(show_.qlists.begin(), show_.qlists.end(), qlist_) == show_.qlists.end())
    show_.qlists.push_back(qlist_);
  // A cue met again is read afresh: the later one wins.
  show_.cues.erase(std::remove_if(show_.cues.begin(), show_.cues.end(),
                                  [&](const AsciiCue& c) { return c.qlist == cue.qlist && c.key == cue.key; }),
                   show_.cues.end());
  show_.cues.push_back(std::move(cue));
  // The cue section stays open until a keyword it does not take, so the CHAN, TEXT, UP and DOWN
  // lines that follow fill this cue.
  section_ = Section::Cue;
  return true;
}

bool Reader::Library(std::uint32_t row, std::string_view rest) {
  AsciiLibrary lib;
  lib.row = row;
  lib.line = line_;
  // The library number is the whole rest after trimming; the section opens only when the number is
  // valid.
  if (!Number(Trim(rest), 1, ascii_limit::kLibraries, "library", lib.number)) return false;
  show_.libraries.push_back(std::move(lib));
  section_ = Section::Library;
  return true;
}

bool Reader::Group(std::string_view rest) {
  const std::vector<std::string_view> entries = Entries(rest);
  AsciiGroup group;
  group.line = line_;
  std::string_view number = entries.empty() ? std::string_view() : entries[0];
  // Other consoles write a group number as a cue number: "1.0" is group 1.
  std::string_view whole, fraction;
  // "1.0" and "1." become 1, while "1.5" stays whole and Number refuses it because of the dot.
  if (SplitAt(number, ".", whole, fraction) && !whole.empty() &&
      fraction.find_first_not_of('0') == std::string_view::npos)
    number = whole;
  if (!Number(number, 1, ascii_limit::kGroups, "group", group.number)) return false;
  show_.groups.push_back(std::move(group));
  section_ = Section::Group;
  return true;
}

bool Reader::Channels(std::string_view rest) {
  const bool in_group = section_ == Section::Group;
  // This console's older files hold stored values; other consoles write percent.
  const AsciiLevelForm plain = own_ ? AsciiLevelForm::Raw : AsciiLevelForm::Percent;
  for (const std::string_view entry : Entries(rest)) {
    std::string_view channel = entry, level;
    // A level may follow "@" or "/". In a group section, only the channel is kept, and any level
    // is ignored.
    const bool has_level = SplitAt(entry, "@/", channel, level);
    std::uint32_t c = 0;
    if (!Number(channel, 1, ascii_limit::kChannels, "channel", c)) return false;
    if (in_group) {
      show_.groups.back().channels.push_back(static_cast<std::uint16_t>(c));
      continue;
    }
    if (!has_level) return Fail("channel " + std::to_string(c) + " without a level");
    AsciiChannelLevel v;
    v.channel = static_cast<std::uint16_t>(c);
    if (!Level(level, plain, v.level)) return false;
    // In a cue section, the channel and its level go into the last cue; the form of a plain number
    // depends on own_.
    show_.cues.back().channels.push_back(v);
  }
  return true;
}

bool Reader::SpotLevels(std::string_view rest, std::vector<AsciiSpotLevel>& out, bool with_refs) {
  const std::vector<std::string_view> entries = Entries(rest);
  // An empty $$SPOT line adds nothing. Otherwise entry 0 is the spot number, and each later entry
  // is parameter@level or parameter@level=POS<n.
  if (entries.empty()) return true;
  std::uint32_t spot = 0;
  if (!Number(entries[0], 1, ascii_limit::kSpots, "spot", spot)) return false;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    std::string_view parameter, value, level, ref;
    if (!SplitAt(entries[i], "@", parameter, value)) return Fail("spot entry without \"@\": " + std::string(entries[i]));
    AsciiSpotLevel v;
    v.spot = static_cast<std::uint16_t>(spot);
    std::uint32_t p = 0;
    if (!Number(parameter, 0, 254, "parameter", p)) return false;
    v.parameter = static_cast<std::uint16_t>(p);
    if (!SplitAt(value, "=", level, ref)) level = value;
    if (!Level(level, AsciiLevelForm::Percent, v.level)) return false;
    if (!ref.empty()) {
      std::string_view word, number;
      std::uint32_t lib = 0;
      // A library reference is accepted only when with_refs is set, so a reference inside a
      // library section is an error.
      if (!with_refs || !SplitAt(ref, "<", word, number) || !EqualNoCase(word, "POS"))
        return Fail("bad library reference \"" + std::string(ref) + "\"");
      if (!Number(number, 1, ascii_limit::kLibraryRef, "library reference", lib)) return false;
      v.library = static_cast<std::uint8_t>(lib);
    }
    out.push_back(v);
  }
  return true;
}

bool Reader::GroupSpots(std::string_view rest) {
  for (const std::string_view entry : Entries(rest)) {
    std::uint32_t s = 0;
    if (!Number(entry, 1, ascii_limit::kSpots, "spot", s)) return false;
    show_.groups.back().spots.push_back(static_cast<std::uint16_t>(s));
  }
  return true;
}

bool Reader::UpDown(std::string_view rest, std::uint32_t& time, std::uint32_t& delay) {
  // The time is required and the delay optional; a missing delay leaves the field as it was.
  const std::vector<std::string_view> entries = Entries(rest);
  if (entries.empty()) return Fail("time missing");
  if (!Time(entries[0], time)) return false;
  return entries.size() < 2 || Time(entries[1], delay);
}

bool Reader::Link(std::string_view rest) {
  const std::vector<std::string_view> entries = Entries(rest);
  std::uint32_t key = 0;
  // A bad or missing number fails the line; the link is set only for a key other than 0.
  if (!CueNumber(entries.empty() ? std::string_view() : entries[0], key)) return false;
  // 0.0 is how "no link" is written.
  if (key != 0) show_.cues.back().link = key;
  return true;
}

bool Reader::Loop(std::string_view rest) {
  std::string_view target, count;
  // The rest has the form target,count, and the comma is required even when the target is 0.
  if (!SplitAt(rest, ",", target, count)) return Fail("loop without a count");
  std::uint32_t key = 0;
  if (!CueNumber(Trim(target), key)) return false;
  count = Trim(count);
  // A target of 0.0 leaves the cue untouched, so any earlier LINK stays.
  if (key == 0) return true;
  AsciiCue& cue = show_.cues.back();
  cue.link = key;
  // With "HO", the link is set and loop_count is left as it was; any other count must lie from 0
  // to 0xFFFFFFFD.
  if (EqualNoCase(count, "HO")) return true;
  return Number(count, 0, 0xFFFFFFFDu, "loop count", cue.loop_count);
}

}  // namespace

MessageCode ReadUsittAscii(std::string_view text, AsciiShow& show, std::string& error) {
  // The show and error are reset first, so after a failure the show holds what was read up to the
  // failing line.
  show = AsciiShow{};
  error.clear();
  if (text.size() > ascii_limit::kFileBytes) {
    error = "the file is larger than " + std::to_string(ascii_limit::kFileBytes) + " bytes";
    return msg::Error;
  }
  Reader reader(show, error);
  std::uint32_t number = 0;
  std::size_t start = 0;
  // Lines are split at '\n' only, and a '\r' before it is removed by Line's Trim; a final '\n'
  // adds no empty line, since start then reaches the size.
  while (start < text.size() && !reader.Ended()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    // A NUL byte anywhere in a line marks the input as not text and ends the read.
    if (text.substr(start, end - start).find('\0') != std::string_view::npos) {
      error = "line " + std::to_string(number) + ": not a text line";
      return msg::Error;
    }
    if (!reader.Line(number, text.substr(start, end - start))) return msg::Error;
    start = end + 1;
  }
  return msg::Done;
}

std::uint32_t ParseCueNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '.' || text[i] == ' ' || text[i] == '\t')) ++i;
  text = Trim(text.substr(i));
  if (text.empty()) return kAsciiNone;
  std::string_view whole = text, fraction;
  // With no dot, the fraction is "0". For example, "12.34" reads as 12 and tenth 3, giving 123;
  // "7" and "7." both give 70.
  if (!SplitAt(text, ".", whole, fraction)) fraction = "0";
  std::uint32_t w = 0, f = 0;
  if (!ParseUnsigned(whole, w) || (!fraction.empty() && !ParseUnsigned(fraction, f))) return kAsciiNone;
  // Only tenths exist here; further digits of other consoles are dropped.
  const std::uint32_t tenth = fraction.empty() ? 0 : static_cast<std::uint32_t>(fraction[0] - '0');
  // The cap keeps w·10 inside 32 bits: 99999 gives 999990 at most.
  if (w > 99999) return 0xFFFFFFF0u;  // beyond every cue; refused by the range check
  return w * 10 + tenth;
}

bool ParseAsciiTime(std::string_view text, std::uint32_t& hundredths) {
  text = Trim(text);
  // "Cut" is 0, "Infinite" is kAsciiInfinite, and the exact text "0.0" means none; these are
  // tested before the numeric forms.
  if (EqualNoCase(text, "Cut")) {
    hundredths = 0;
    return true;
  }
  if (EqualNoCase(text, "Infinite")) {
    hundredths = kAsciiInfinite;
    return true;
  }
  if (text == "0.0") {
    hundredths = kAsciiNone;
    return true;
  }
  std::string_view minutes, seconds = text, whole, fraction;
  std::uint32_t m = 0, s = 0, f = 0;
  // Minutes are optional. For example, "1:05.25" gives (60 + 5)·100 + 25 = 6525, and "2.5" gives
  // 250.
  if (SplitAt(text, ":", minutes, seconds) && !ParseUnsigned(minutes, m)) return false;
  if (!SplitAt(seconds, ".", whole, fraction)) whole = seconds;
  if (!ParseUnsigned(whole, s)) return false;
  if (!fraction.empty()) {
    // The whole fraction must be digits, but only its first two count, so "2.567" gives 256.
    if (!ParseUnsigned(fraction, f)) return false;
    // Hundredths from the first two digits.
    f = static_cast<std::uint32_t>(fraction[0] - '0') * 10 + (fraction.size() > 1 ? fraction[1] - '0' : 0);
  }
  const std::uint64_t t = (std::uint64_t{m} * 60 + s) * 100 + f;
  // The sum is made in 64 bits, so huge minutes cannot wrap; anything at or above kAsciiUnset is
  // refused.
  if (t >= kAsciiUnset) return false;
  hundredths = static_cast<std::uint32_t>(t);
  return true;
}

std::string AsciiTimeText(std::uint32_t t) {
  // The text is minutes:seconds.tenths, and the hundredths digit is dropped: 6525 gives "1:05.2".
  // Values 0 and 1 are both written as "Cut", which reads back as 0.
  if (t == kAsciiInfinite) return "Infinite";
  if (t == kAsciiNone) return "0.0";
  if (t <= 1) return "Cut";
  char text[32];
  std::snprintf(text, sizeof text, "%u:%02u.%u", t / 6000, (t / 100) % 60, (t % 100) / 10);
  return text;
}

// The number is padded to two digits: 7 gives "07".
std::string AsciiPad2(std::uint32_t n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

std::string AsciiPad4(std::uint32_t n) {
  // The number is padded to four digits: 7 gives "0007" and 123 gives "0123"; anything above 99
  // gains one "0", so 10000 gives "010000".
  return (n <= 9 ? "000" : n <= 99 ? "00" : "0") + std::to_string(n);
}

// The plain number is used above 999, avoiding AsciiPad4's extra leading zero.
std::string AsciiPad4a(std::uint32_t n) { return n > 999 ? std::to_string(n) : AsciiPad4(n); }

std::string AsciiName(std::string_view name) {
  // Bytes below 0x20 and 0x7F become spaces; bytes at 0x80 and above are kept.
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

}  // namespace kelvo
