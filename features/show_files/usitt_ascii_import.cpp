// Reading a USITT ASCII show text ("temp\ascii.txt" below the root) as the
// new show. The text is read and checked whole, and the new rig is built on
// a working copy of its own, before the running show is touched: a refused
// file leaves everything as it was.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/store_codes.h"
#include "engine/engine_rig_tables.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "platform/paths.h"
#include "show_data/containers.h"
#include "show_data/group_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "show_data/snap_record.h"
#include "show_data/usitt_ascii.h"

namespace {

using kelvo::AsciiShow;
using kelvo::CRigSetup;
using Dir = CObjectDirectory;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Builds the rig a show text describes on a working copy of its own.
class AsciiRigBuilder {
 public:
  AsciiRigBuilder(const AsciiShow& show, kelvo::CShowStorage& shows, std::string& error)
      : show_(show), shows_(shows), error_(error) {}

  std::unique_ptr<CRigSetup> Build();

 private:
  bool Fail(std::uint32_t line, const std::string& what) {
    error_ = (line != 0 ? "line " + std::to_string(line) + ": " : std::string()) + what;
    return false;
  }
  bool LoadDevices(CRigSetup& rig);
  bool PlaceFixtures(CRigSetup& rig);
  bool PatchFixtures(CRigSetup& rig);
  // Channels the cues and groups name beyond the patch.
  std::vector<std::uint16_t> NamedChannels() const;

  const AsciiShow& show_;
  kelvo::CShowStorage& shows_;
  std::string& error_;
  std::map<std::uint32_t, std::uint16_t> slots_;  // file device number -> library slot
};

bool AsciiRigBuilder::LoadDevices(CRigSetup& rig) {
  const int channel = rig.Library()->FindDevice(CRigSetup::kChannelDeviceId);
  bool listed = false;
  for (const kelvo::AsciiDeviceDef& d : show_.devices) {
    if (CompareNamesNoCase(d.name, "Channel") && channel >= 0) {
      slots_[d.number] = static_cast<std::uint16_t>(channel);
      continue;
    }
    if (!listed) {
      if (msg::IsFailure(shows_.SelectShowFolder(kelvo::CShowStorage::kDeviceFolder, -1)) ||
          msg::IsFailure(shows_.ScanList(0, 0)))
        return Fail(0, "the device library cannot be read");
      listed = true;
    }
    for (std::uint32_t n = 0; n < kelvo::CShowStorage::kLibrarySlots; ++n) {
      if (!shows_.IsSlotUsed(n) || !CompareNamesNoCase(shows_.SlotName(n, true), d.name)) continue;
      std::unique_ptr<kelvo::RunLengthCodec> stream = shows_.LoadLibraryDevice(n);
      std::uint16_t slot = 0;
      const MessageCode rc = stream ? rig.AddDeviceFromStream(*stream, slot) : msg::Error;
      if (rc == msg::Done || rc == msg::TypeExists) slots_[d.number] = slot;
      break;
    }
    // A type missing from the library matters only when a spot uses it
    // (PlaceFixtures says so).
  }
  return true;
}

std::vector<std::uint16_t> AsciiRigBuilder::NamedChannels() const {
  std::vector<std::uint16_t> named;
  for (const kelvo::AsciiCue& cue : show_.cues)
    for (const kelvo::AsciiChannelLevel& c : cue.channels) named.push_back(c.channel);
  for (const kelvo::AsciiGroup& g : show_.groups) named.insert(named.end(), g.channels.begin(), g.channels.end());
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  return named;
}

bool AsciiRigBuilder::PlaceFixtures(CRigSetup& rig) {
  const int channel = rig.Library()->FindDevice(CRigSetup::kChannelDeviceId);
  if (channel < 0) return Fail(0, "the rig has no Channel device type");
  for (const kelvo::AsciiPatchEntry& e : show_.patch)
    if (rig.SetFixtureDevice(0, e.channel - 1u, static_cast<std::uint16_t>(channel)) != msg::Done)
      return Fail(0, "channel " + std::to_string(e.channel) + " cannot be placed");
  // Levels of channels the patch leaves out are kept on fixtures of their own.
  for (const std::uint16_t c : NamedChannels())
    if (rig.FixtureAt(0, c - 1u) == kelvo::kNoFixture &&
        rig.SetFixtureDevice(0, c - 1u, static_cast<std::uint16_t>(channel)) != msg::Done)
      return Fail(0, "channel " + std::to_string(c) + " cannot be placed");
  for (const kelvo::AsciiSpotPatch& s : show_.spot_patch) {
    const auto slot = slots_.find(s.device);
    if (slot == slots_.end()) {
      const auto def = std::find_if(show_.devices.begin(), show_.devices.end(),
                                    [&](const kelvo::AsciiDeviceDef& d) { return d.number == s.device; });
      return Fail(s.line, def == show_.devices.end()
                              ? "spot " + std::to_string(s.spot) + " names device " + std::to_string(s.device) +
                                    ", which no $DEVICEDEF line defines"
                              : "device type " + Quoted(def->name) + " of spot " + std::to_string(s.spot) +
                                    " is not in the device library");
    }
    if (rig.SetFixtureDevice(1, s.spot - 1u, slot->second) != msg::Done)
      return Fail(s.line, "spot " + std::to_string(s.spot) + " cannot be placed");
  }
  return rig.RebuildCellsAndMap() == msg::Done || Fail(0, "the rig cannot be built");
}

bool AsciiRigBuilder::PatchFixtures(CRigSetup& rig) {
  // A file without any patch line means the standard's one-to-one patch.
  if (!show_.patch_seen) {
    for (const std::uint16_t c : NamedChannels())
      if (rig.PatchFixture(0, c - 1u, 0, c - 1u) != msg::Done)
        return Fail(0, "channel " + std::to_string(c) + " cannot be patched to DMX address " + std::to_string(c));
  }
  for (const kelvo::AsciiPatchEntry& e : show_.patch) {
    if (e.address == kelvo::kAsciiNone) continue;
    if (rig.PatchFixture(0, e.channel - 1u, 0, e.address) != msg::Done)
      return Fail(0, "channel " + std::to_string(e.channel) + " cannot be patched to DMX address " +
                         std::to_string(e.address + 1) + " (taken or beyond the map)");
    kelvo::DmxMapEntry& entry = rig.Map()[e.address];
    entry.flags = (entry.flags & ~kelvo::dmx_flag::Proportion) | e.proportion;
  }
  for (const kelvo::AsciiSpotPatch& s : show_.spot_patch)
    if (s.address != kelvo::kAsciiNone && rig.PatchFixture(1, s.spot - 1u, 0, s.address) != msg::Done)
      return Fail(s.line, "spot " + std::to_string(s.spot) + " cannot be patched to DMX address " +
                              std::to_string(s.address + 1) + " (taken or beyond the map)");
  for (const kelvo::AsciiSpotOrientation& o : show_.orientation)
    if (rig.FixtureAt(1, o.spot - 1u) != kelvo::kNoFixture &&
        msg::IsFailure(rig.SetFixtureOrientation(1, o.spot - 1u, o.bits, true, true)))
      return Fail(0, "spot " + std::to_string(o.spot) + " cannot take its orientation");
  return true;
}

std::unique_ptr<CRigSetup> AsciiRigBuilder::Build() {
  CRigSetup empty;
  if (empty.RebuildSerialCopy() != msg::Done) {
    Fail(0, "the rig cannot be built");
    return nullptr;
  }
  auto rig = std::make_unique<CRigSetup>(empty, true);
  if (!LoadDevices(*rig) || !PlaceFixtures(*rig) || !PatchFixtures(*rig)) return nullptr;
  if (rig->Commit() != msg::Done || rig->RebuildSerialCopy() != msg::Done) {
    Fail(0, "the rig cannot be built");
    return nullptr;
  }
  return rig;
}

// The cell a level of the file goes to, and the value it stores there.
struct CellLevel {
  std::uint16_t cell = 0;
  std::uint16_t value = 0;
};

bool IsWide(const kelvo::DeviceType& d, std::uint32_t p) { return d.Offsets(p).Lsb != 255; }

// The stored value of a level on a parameter of 8 or 16 bits; false when a
// value of this console's own does not fit the parameter.
bool ValueOf(const kelvo::AsciiLevel& level, bool wide, std::uint16_t& out) {
  const std::uint32_t full = wide ? 65535 : 255;
  switch (level.form) {
    case kelvo::AsciiLevelForm::Raw:
      if (level.level > full) return false;
      out = static_cast<std::uint16_t>(level.level);
      return true;
    case kelvo::AsciiLevelForm::Hex:
      out = static_cast<std::uint16_t>(wide ? level.level * 257 : level.level);
      return true;
    case kelvo::AsciiLevelForm::Percent:
      // Rounded up, so that the percent written back is the one read.
      out = static_cast<std::uint16_t>((level.level * full + 99) / 100);
      return true;
  }
  return false;
}

// Turns the levels of the file into cells of the new rig, checking that each
// names a fixture and parameter the rig has.
class AsciiLevels {
 public:
  AsciiLevels(const CRigSetup& rig, std::string& error) : rig_(rig), error_(error) {}

  bool Channels(const std::vector<kelvo::AsciiChannelLevel>& levels, std::uint32_t line, std::vector<CellLevel>& out);
  bool Spots(const std::vector<kelvo::AsciiSpotLevel>& levels, std::uint32_t line, std::vector<CellLevel>& out);
  bool SpotExists(std::uint16_t spot) const { return rig_.FixtureAt(1, spot - 1u) != kelvo::kNoFixture; }

 private:
  bool Fail(std::uint32_t line, const std::string& what) {
    error_ = "line " + std::to_string(line) + ": " + what;
    return false;
  }
  bool Put(std::uint32_t set, std::uint16_t number, std::uint32_t parameter, const kelvo::AsciiLevel& level,
           std::uint32_t line, std::vector<CellLevel>& out);

  const CRigSetup& rig_;
  std::string& error_;
};

bool AsciiLevels::Put(std::uint32_t set, std::uint16_t number, std::uint32_t parameter, const kelvo::AsciiLevel& level,
                      std::uint32_t line, std::vector<CellLevel>& out) {
  const char* what = set == 0 ? "channel " : "spot ";
  const kelvo::FixtureRecord* r = rig_.Fixture(rig_.FixtureAt(set, number - 1u));
  if (r == nullptr || r->device == nullptr) return Fail(line, what + std::to_string(number) + " is not in the patch");
  const kelvo::DeviceType& d = *r->device;
  // A channel's level is its intensity.
  if (set == 0) parameter = d.DimmerIndex >= 0 ? static_cast<std::uint32_t>(d.DimmerIndex) : 0;
  if (parameter >= d.NofPars())
    return Fail(line, what + std::to_string(number) + " has no parameter " + std::to_string(parameter));
  CellLevel c;
  c.cell = static_cast<std::uint16_t>(r->StartCell + parameter);
  if (!ValueOf(level, IsWide(d, parameter), c.value))
    return Fail(line, "level " + std::to_string(level.level) + " of " + what + std::to_string(number) +
                          " does not fit its parameter");
  out.push_back(c);
  return true;
}

bool AsciiLevels::Channels(const std::vector<kelvo::AsciiChannelLevel>& levels, std::uint32_t line,
                           std::vector<CellLevel>& out) {
  for (const kelvo::AsciiChannelLevel& c : levels)
    if (!Put(0, c.channel, 0, c.level, line, out)) return false;
  return true;
}

bool AsciiLevels::Spots(const std::vector<kelvo::AsciiSpotLevel>& levels, std::uint32_t line,
                        std::vector<CellLevel>& out) {
  for (const kelvo::AsciiSpotLevel& s : levels)
    if (!Put(1, s.spot, s.parameter, s.level, line, out)) return false;
  return true;
}

// Everything the new show is made of, checked against the new rig.
struct AsciiPlan {
  struct Look {
    std::uint32_t number = 0;
    std::vector<CellLevel> cells;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> refs;  // cell, library
  };
  std::vector<Look> cues;       // parallel to the show's cues
  std::vector<Look> libraries;  // parallel to the show's libraries
  std::vector<std::vector<kelvo::GroupMember>> groups;
};

bool PlanShow(const AsciiShow& show, const CRigSetup& rig, AsciiPlan& plan, std::string& error) {
  AsciiLevels levels(rig, error);
  for (const kelvo::AsciiCue& cue : show.cues) {
    AsciiPlan::Look look;
    look.number = PagedNumber(cue.qlist, cue.key);
    if (!levels.Channels(cue.channels, cue.line, look.cells) || !levels.Spots(cue.spots, cue.line, look.cells))
      return false;
    const std::size_t first_spot = look.cells.size() - cue.spots.size();
    for (std::size_t k = 0; k < cue.spots.size(); ++k)
      if (cue.spots[k].library != 0) look.refs.emplace_back(look.cells[first_spot + k].cell, cue.spots[k].library);
    plan.cues.push_back(std::move(look));
  }
  for (const kelvo::AsciiLibrary& lib : show.libraries) {
    AsciiPlan::Look look;
    look.number = PagedNumber(lib.row, lib.number);
    if (!levels.Spots(lib.spots, lib.line, look.cells)) return false;
    plan.libraries.push_back(std::move(look));
  }
  for (const kelvo::AsciiGroup& g : show.groups) {
    std::vector<kelvo::GroupMember> members;
    for (const std::uint16_t c : g.channels) members.push_back({0, static_cast<std::uint16_t>(c - 1u)});
    for (const std::uint16_t s : g.spots) {
      if (!levels.SpotExists(s)) {
        error = "line " + std::to_string(g.line) + ": spot " + std::to_string(s) + " of group " +
                std::to_string(g.number) + " is not in the patch";
        return false;
      }
      members.push_back({1, static_cast<std::uint16_t>(s - 1u)});
    }
    plan.groups.push_back(std::move(members));
  }
  return true;
}

// The values of one look over the live rig's cells.
void FillValues(const AsciiPlan::Look& look, kelvo::ParamValueArray& values) {
  values.Clear();
  for (const CellLevel& c : look.cells)
    if (c.cell < values.Count()) values[c.cell].value = c.value;
  for (const auto& [cell, library] : look.refs)
    if (cell < values.Count()) values[cell].library = library;
}

// Stores a look (or library) from the values, replacing one that is there
// without a question.
MessageCode StoreValues(CConsoleContext& core, std::uint32_t kind, std::uint32_t type, std::uint32_t row,
                        std::uint32_t number, kelvo::ParamValueArray& values) {
  CStore::Of(core).StoreOptionsByte() = store::kNoQuestion;
  return CStore::Of(core).StoreCore(kind, type, row, number, !values.HasValues(), nullptr, &values);
}

// The cue's snap, made when missing with its look on the snap's look entry,
// takes the times, link, loop and name the file gives.
MessageCode StoreCueSnap(CConsoleContext& core, const kelvo::AsciiCue& cue, std::uint32_t number) {
  CObjectDirectory& dir = *core.Services.Directory;
  ObjectHandle h = dir.FindObject(Dir::kSnap, 0, number);
  const bool fresh = h == kNoHandle;
  if (fresh) h = CObjects::Of(core).CreateSnap(number);
  if (h == kNoHandle) return msg::OutOfMemory;
  CObjects::Of(core).PinSnapUnderEdit(h);
  MessageCode assigned = msg::Done;
  if (fresh) assigned = CObjects::Of(core).AssignToSnapPlayback(number, store::kQlistSnapEntry, Dir::kScene, number, core.Services.Header->Time);
  CObjects::Of(core).UnpinSnapUnderEdit();
  if (msg::IsFailure(assigned)) return assigned;
  {
    Dir::Entry e;
    CObjectCursor cursor(dir, h);
    if (!dir.ReadEntry(h, e) || cursor.Pin() == nullptr) return msg::Error;
    kelvo::SnapRecord snap(cursor.Record(), e.record_size);
    kelvo::TimePairRecord t = snap.Times();
    auto take = [](std::uint32_t given, std::uint32_t& field) {
      if (given != kelvo::kAsciiUnset) field = given;
    };
    take(cue.down, t.pairs[1].time);
    take(cue.down_delay, t.pairs[1].delay);
    take(cue.up, t.pairs[2].time);
    take(cue.up_delay, t.pairs[2].delay);
    snap.SetTimes(t);
    const std::uint32_t link = cue.link == kelvo::kAsciiNone ? kelvo::kAsciiNone : PagedNumber(cue.qlist, cue.link);
    snap.SetLoop(link, cue.link == kelvo::kAsciiNone ? snap.LoopCount() : cue.loop_count);
  }
  return CObjects::Of(core).SetObjectText(h, cue.text.empty() ? nullptr : cue.text.c_str());
}

void StoreGroupMembers(CConsoleContext& core, const kelvo::AsciiGroup& g, const std::vector<kelvo::GroupMember>& members) {
  const std::uint32_t room = kelvo::GroupRecord::kFixedSize + 4 * static_cast<std::uint32_t>(members.size()) +
                             static_cast<std::uint32_t>(g.text.size()) + 8;
  std::uint32_t length = room;
  const ObjectHandle h = CObjects::Of(core).CreateObject(Dir::kGroup, g.number, room, [&](std::uint8_t* rec) {
    kelvo::GroupRecord group(rec, room);
    const bool built = group.InitFrom(members) == msg::Done &&
                       group.Named().SetName(g.text.empty() ? nullptr : g.text.c_str()) == msg::Done;
    length = group.Named().TotalSize();
    return built;
  });
  // The record keeps no spare room, as a stored group does not; the group is
  // whole either way, a record that cannot shrink only keeps that room.
  if (h != kNoHandle) static_cast<void>(core.Services.Directory->ResizeRecord(h, length, true));
}

// Qlists, cues, libraries and groups of the file over the new rig; every
// object is tried, and the first failure is the answer.
MessageCode BuildAsciiObjects(CConsoleContext& core, const AsciiShow& show, const AsciiPlan& plan) {
  MessageCode result = msg::Done;
  auto note = [&result](MessageCode r) {
    if (msg::IsFailure(r) && !msg::IsFailure(result)) result = r;
  };
  const std::uint8_t field = CStore::Of(core).StoreOptionsField();
  CStore::Of(core).SetStoreOptionsField(0);
  const std::uint8_t options = CStore::Of(core).StoreOptionsByte();
  CStore::Of(core).ForgetTypedName();
  for (const std::uint32_t q : show.qlists)
    if (core.Services.Directory->FindObject(Dir::kQlist, 0, q) == kNoHandle) CObjects::Of(core).CreateQlist(q);
  kelvo::ParamValueArray values(core.Services.Rig->CellCount(), nullptr);
  for (std::size_t i = 0; i < show.cues.size(); ++i) {
    FillValues(plan.cues[i], values);
    note(StoreValues(core, Dir::kScene, store::kTypeLook, 9999, plan.cues[i].number, values));
    note(StoreCueSnap(core, show.cues[i], plan.cues[i].number));
  }
  for (std::size_t i = 0; i < show.libraries.size(); ++i) {
    const kelvo::AsciiLibrary& lib = show.libraries[i];
    FillValues(plan.libraries[i], values);
    // A cell the matrix does not have, or a library that was not stored,
    // leaves nothing to release or pin; the store's own failure is noted.
    if (core.Services.Palettes != nullptr) static_cast<void>(core.Services.Palettes->UnpinCell(lib.row, lib.number));
    note(StoreValues(core, Dir::kLibrary, store::kTypeLibrary, lib.row, plan.libraries[i].number, values));
    const ObjectHandle h = core.Services.Directory->FindObject(Dir::kLibrary, 0, plan.libraries[i].number);
    if (h != kNoHandle && !lib.text.empty()) note(CObjects::Of(core).SetObjectText(h, lib.text.c_str()));
    if (core.Services.Palettes != nullptr) static_cast<void>(core.Services.Palettes->PinCell(lib.row, lib.number));
  }
  for (std::size_t i = 0; i < show.groups.size(); ++i) StoreGroupMembers(core, show.groups[i], plan.groups[i]);
  CStore::Of(core).StoreOptionsByte() = options;
  CStore::Of(core).SetStoreOptionsField(field);
  return result;
}

}  // namespace

MessageCode CShowFiles::ImportUsittAscii() {
  asciiImportError_.clear();
  auto refuse = [this](std::string why) {
    asciiImportError_ = std::move(why);
    std::fprintf(stderr, "KelvoVGA: the USITT ASCII file was not imported: %s\n", asciiImportError_.c_str());
    return msg::Error;
  };
  if (core_.Services.Rig == nullptr || core_.Services.Directory == nullptr || shows_ == nullptr) return refuse("no show folder");
  const std::optional<std::filesystem::path> path = AsciiFilePath(false);
  if (!path) return refuse("temp\\ascii.txt is missing");
  std::string text;
  if (kelvo::ReadRegularFile(*path, kelvo::ascii_limit::kFileBytes, text) != kelvo::ReadFileStatus::Ok)
    return refuse("temp\\ascii.txt cannot be read (or is larger than 16 MB)");

  AsciiShow show;
  std::string error;
  if (kelvo::ReadUsittAscii(text, show, error) != msg::Done) return refuse(error);
  std::unique_ptr<CRigSetup> rig = AsciiRigBuilder(show, *shows_, error).Build();
  if (!rig) return refuse(error);
  AsciiPlan plan;
  if (!PlanShow(show, *rig, plan, error)) return refuse(error);

  kelvo::RunLengthCodec copy;
  if (copy.Load(rig->SerialCopy()->Data(), rig->SerialCopy()->DataSize()) != msg::Done)
    return refuse("the rig could not be handed over");

  // Checked: the running show goes now.
  CPatch::Of(core_).EndPatchEdit();
  if (msg::IsFailure(CSystem::Of(core_).ClearObjects(false, true))) return refuse("the show could not be cleared");
  CSystem::Of(core_).SelectEventsList(1);
  // The rebuild runs to its end; a rig it could not take leaves nothing to
  // build the objects on.
  if (msg::IsFailure(
          CSystem::Of(core_).RebuildAfterPatch(copy, CRigSetup::kFixturesChanged | CRigSetup::kAddressesChanged, false)))
    return refuse("the rig could not be taken");
  const MessageCode built = BuildAsciiObjects(core_, show, plan);
  core_.GoToMode(screen::kMain, 0, 1);
  if (msg::IsFailure(built)) {
    asciiImportError_ = "not every cue, library or group could be stored";
    std::fprintf(stderr, "KelvoVGA: the USITT ASCII file was imported in part: %s\n", asciiImportError_.c_str());
    return built;
  }
  return msg::Done;
}
