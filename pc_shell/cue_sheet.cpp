/*
 * Reads the Qlist playback's state from the console into a QlistSnapshot and draws it in two
 * grids: a one-line header and a cue sheet. TakeQlistSnapshot gives up and returns an untaken
 * snapshot when it cannot lock at once, and both grids ignore such snapshots. The sheet is built
 * once from the cue list. Later calls only recolour the rows that gain or lose the go or second
 * highlight, and write the running times into the go row. It keeps the previous go row, second row
 * and run state between calls, so that it can restore the stored times of a row the highlight
 * leaves.
 */
#include "pc_shell/cue_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/console_state.h"
#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/console_engine_wiring.h"
#include "engine/engine_entry_points.h"
#include "engine/events_player.h"
#include "engine/playback.h"
#include "pc_shell/live_cell_text.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint32_t kSceneKind = 1;
constexpr std::uint32_t kSnapKind = 5;
constexpr std::uint32_t kQlistKind = 7;
constexpr GridColour kWhite = Rgb(255, 255, 255);

struct Column {
  const char* title;
  int width;
};
// One entry per Col value, in the same order: the title and the pixel width of each sheet column.
constexpr Column kColumns[13] = {{"Q#", 40},       {"Text", 195},     {"Link", 40},
                                 {"Loop", 40},     {"Count", 50},     {"Fade In", 58},
                                 {"Fade Out", 68}, {"Delay In", 68},  {"Delay Out", 68},
                                 {"Private", 58},  {"P.Delay", 58},   {"Follow", 58},
                                 {"S.M.P.T.E", 68}};
enum Col { kNumber, kText, kLink, kLoop, kCount, kFadeIn, kFadeOut, kDelayIn, kDelayOut,
           kPrivate, kPrivateDelay, kFollow, kSmpte };

// Cue numbers hold a tenths digit, so 125 reads "12.5" and 0 reads "0.0".
std::string CueText(std::uint32_t n) {
  return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

std::string NameOf(CObjectDirectory& dir, ObjectHandle h) {
  std::uint8_t* rec = dir.PinRecord(h);
  if (!rec) return {};
  CObjectDirectory::Entry e;
  std::string name;
  if (dir.ReadEntry(h, e)) name = std::string(NamedRecord(rec, e.record_size).NameText());
  dir.UnpinRecord(rec);
  return name;
}

// Both 0 and kNone32 count as no time, so neither can become a private time.
bool Timed(std::uint32_t t) { return t != 0 && t != kNone32; }

// The cue's look (the scene of the same number) read without loading it into
// a playback: its cells' longest own fade time and delay.
void ReadPrivateTimes(CObjectDirectory& dir, const kelvo::LprRigView& rig, std::uint32_t number, CueRowState& cue) {
  const ObjectHandle h = dir.FindObject(kSceneKind, 0, number);
  if (h == kNoHandle || rig.cells.empty()) return;
  CObjectDirectory::Entry e;
  std::uint8_t* rec = dir.PinRecord(h);
  if (rec && dir.ReadEntry(h, e)) {
    kelvo::ParamValueArray cells(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
    kelvo::LprRecord(rec, e.record_size).UnpackCells(cells, false, true, nullptr, rig);
    for (std::uint16_t c = 0; c < cells.Count(); ++c) {
      const kelvo::CellValue& v = cells[c];
      // The strict greater-than keeps the first cell of the longest time: with cells timed 30, 50,
      // 50, cell 1 is kept.
      if (Timed(v.TimeIn) && (cue.private_time == kNone32 || v.TimeIn > cue.private_time)) {
        cue.private_time = v.TimeIn;
        cue.private_time_cell = c;
      }
      if (Timed(v.DelayIn) && (cue.private_delay == kNone32 || v.DelayIn > cue.private_delay)) {
        cue.private_delay = v.DelayIn;
        cue.private_delay_cell = c;
      }
    }
  }
  if (rec) dir.UnpinRecord(rec);
}

// What the playback has left of the running cue's longest private time and
// delay, from the cells its look gives them.
void ReadPrivateLeft(const kelvo::CPlayback& p, QlistSnapshot& s) {
  // Private times were read per cue when the snapshot was taken; only the current cue's cells are
  // asked for their remaining times.
  const auto cue = std::find_if(s.cues.begin(), s.cues.end(),
                                [&](const CueRowState& c) { return c.number == s.current; });
  if (cue == s.cues.end()) return;
  kelvo::TimePair left;
  if (cue->private_time_cell != 0xFFFF && p.GetCellRemainingTimes(cue->private_time_cell, left))
    s.running.private_left.time = left.time;
  if (cue->private_delay_cell != 0xFFFF && p.GetCellRemainingTimes(cue->private_delay_cell, left))
    s.running.private_left.delay = left.delay;
}

CueRowState ReadCue(CObjectDirectory& dir, kelvo::CEventsPlayer& events, ObjectHandle h,
                    std::uint32_t number) {
  CueRowState cue;
  cue.number = NumberInPage(number);
  // The name is cut to its first 31 characters.
  cue.name = NameOf(dir, h).substr(0, 31);
  CObjectDirectory::Entry e;
  std::uint8_t* rec = dir.PinRecord(h);
  if (rec && dir.ReadEntry(h, e)) {
    const kelvo::SnapRecord snap(rec, e.record_size);
    cue.times = snap.Times();
    const std::uint32_t link = snap.LoopLink();
    // A snap without a loop link keeps link kNone32 and loop_count -1, which the sheet shows as no
    // link.
    if (link != kNone32) {
      cue.link = NumberInPage(link);
      cue.loop_count = static_cast<std::int32_t>(snap.LoopCount());
    }
  }
  if (rec) dir.UnpinRecord(rec);
  const kelvo::EventEntry event = events.FindRecordEvent(number);
  if (!event.IsEmpty()) cue.smpte_ms = event.Time;
  return cue;
}

}  // namespace

QlistSnapshot TakeQlistSnapshot(CConsoleSystem& system) {
  QlistSnapshot s;
  CConsoleCore& core = system.Core();
  // Both locks are only tried, never waited for. When either is busy, the untaken snapshot makes
  // the grids skip this refresh.
  if (!core.Mutex.TryLock()) return s;
  if (!system.Engine().TryEnter()) {
    core.Mutex.Unlock();
    return s;
  }
  s.taken = true;
  s.smpte_fps = system.Header().SMPTE_Frames;
  s.time_stretch = system.EngineBlock().Timer.RefreshDivider.load();
  kelvo::CEngineEntryPoints* ep = system.EntryPoints();
  CObjectDirectory& dir = system.Directory();
  const kelvo::PotCueState cues = ep ? ep->CueState(kelvo::kQlistSlot) : kelvo::PotCueState{};
  s.qlist = cues.qlist;
  // Without entry points or a loaded Qlist, only the header fields above are filled and the cue
  // list stays empty.
  if (ep && s.qlist != kNone32 && s.qlist != 0) {
    s.name = ep->QlistName();
    if (const ObjectHandle h = dir.FindObject(kQlistKind, 0, s.qlist); h != kNoHandle) {
      CObjectDirectory::Entry e;
      std::uint8_t* rec = dir.PinRecord(h);
      if (rec && dir.ReadEntry(h, e)) {
        const kelvo::QlistRecord q(rec, e.record_size);
        s.link_to = q.Next();
        s.link_from = q.Prev();
      }
      if (rec) dir.UnpinRecord(rec);
    }
    kelvo::CEventsPlayer& events = system.EngineWiring().EventsPlayer();
    // The walk may not call back into the directory: the cues are read after it.
    std::vector<std::pair<ObjectHandle, std::uint32_t>> found;
    dir.ForEachOfKind(kSnapKind, 0, [&](ObjectHandle h, const CObjectDirectory::Entry& e) {
      // Only snaps on this Qlist's page are kept. In-page number 0 is left out because the sheet
      // adds its own "0.0" Blackout row.
      if (PageOf(e.number) == s.qlist && NumberInPage(e.number) != 0) found.push_back({h, e.number});
      return true;
    });
    const kelvo::LprRigView rig = system.EngineWiring().Tables().View();
    for (const auto& [h, number] : found) {
      s.cues.push_back(ReadCue(dir, events, h, number));
      ReadPrivateTimes(dir, rig, number, s.cues.back());
    }
    // Maps a console-wide cue id to its number within the Qlist and leaves kNone32 as it is.
    auto in_qlist = [](std::uint32_t id) { return id == kNone32 ? kNone32 : NumberInPage(id); };
    s.current = in_qlist(cues.current);
    s.next = in_qlist(cues.next);
    s.loop = in_qlist(cues.loop.link);
    // A loop counts as active only when it has a link and its count is not the one-way value.
    s.loop_active = cues.loop.link != kNone32 && cues.loop.count != kelvo::CueLoop::kOneWay;
    s.loop_pass = cues.loop.passes;
    s.loop_count = cues.loop.count;
    s.smpte_on = system.Header().HasFlag(kelvo::SystemFlag::Smpte);
    // The SMPTE highlight needs both a current and a next cue, and a timed event recorded for the
    // next one.
    if (cues.current != kNone32 && cues.next != kNone32)
      s.smpte_event = !events.FindRecordEvent(cues.next).IsEmpty();
    if (const kelvo::CPlayback* p = ep->Playback(kelvo::kQlistSlot)) {
      kelvo::TimePair left[kelvo::TimePairRecord::kPairs];
      p->GetRemainingTimes(left);
      // The remaining-time pairs follow the stored order: pair 2 is the in fade and pair 1 the out
      // fade.
      s.running.in = left[2];
      s.running.out = left[1];
      s.running_chase = p->StateValue() == kelvo::pb::Running && p->Pot.Mode == kelvo::PlaybackKind::kChase;
      if (p->Flags() & 0x10000u) {
        s.running.effect = true;
        // Progress runs 0 to 65535, so 32768 gives 3276800 / 65535, which is 50 percent.
        s.running.effect_in_percent = p->Timer(2).Progress() * 100u / 65535u;
        s.running.effect_out_percent = p->Timer(1).Progress() * 100u / 65535u;
      }
      // Private remaining times are only read when no GO is armed, so an armed GO leaves them at
      // kNone32.
      if (cues.armed == 0) ReadPrivateLeft(*p, s);
      // The follow wait counts milliseconds; the sheet shows hundredths.
      if (cues.wait_total > cues.wait_elapsed) s.running.follow = (cues.wait_total - cues.wait_elapsed) / 10;
    }
  }
  // The locks are released in the reverse order of taking them.
  system.Engine().Leave();
  core.Mutex.Unlock();
  return s;
}

// ---- Qlist header ----

std::string CQlistHeaderGrid::HeaderText(const QlistSnapshot& s) {
  // kNone32 and 0 both mean no Qlist is loaded.
  if (s.qlist == kNone32 || s.qlist == 0) return "No Qlist Loaded!";
  std::string t = "Qlist #: " + std::to_string(s.qlist) + "     Qlist Name: " + s.name;
  if (s.link_to != kNone32) t += "     Link To Qlist #: " + std::to_string(s.link_to);
  if (s.link_from != kNone32) t += "     Link From Qlist #: " + std::to_string(s.link_from);
  return t;
}

void CQlistHeaderGrid::UpdateDisplay(const QlistSnapshot& s, bool force, int width) {
  // After the first build, only a forced call rebuilds, so the header keeps its text until it is
  // forced.
  if (!s.taken || (built_ && !force)) return;
  DeleteAllItems();
  SetColumnCount(1);
  SetRowCount(1);
  SetFixedRowCount(1);
  SetColumnWidth(0, width);
  SetRowHeight(0, metrics.line_height + 2 * margin);
  SetText(0, 0, HeaderText(s));
  fixed_text = kText;
  fixed_background = kBack;
  built_ = true;
  Invalidate();
}

// ---- Cue sheet ----

CCueSheetGrid::CCueSheetGrid(std::uint32_t scheme_) : CGridModel(kGridChannel), scheme(scheme_) {
  margin = 1;
  grid_background = SchemeColour(scheme, 14);
  text_background = SchemeColour(scheme, 16);
  text_colour = SchemeColour(scheme, 17);
}

void CCueSheetGrid::ClearDisplay() {
  DeleteAllItems();
  Invalidate();
  built_ = false;
}

// The cell is redrawn directly only when SetText returns true.
void CCueSheetGrid::SetTimeText(int row, int column, std::uint32_t time) {
  if (SetText(row, column, GridTimeText(time))) RedrawCellDirect(row, column);
}

int CCueSheetGrid::RowOf(std::uint32_t cue) const {
  // Searches column kNumber for the cue number stored as row data; kNone32 gives -1 without a
  // search.
  return cue == kNone32 ? -1 : FindRowByData(1, kNumber, cue);
}

// Row 0 holds the titles, row 1 the Blackout and rows 2 on the cues in snapshot order.
// UpdateDisplay relies on cue rows starting at 2.
void CCueSheetGrid::Build(const QlistSnapshot& s) {
  DeleteAllItems();
  SetColumnCount(13);
  SetFixedRowCount(1);
  fixed_background = SchemeColour(scheme, 51);
  const int height = metrics.line_height + 2 * margin;
  InsertRow(kColumns[0].title);
  for (int c = 0; c < 13; ++c) {
    SetText(0, c, kColumns[c].title);
    SetColumnWidth(c, kColumns[c].width);
  }
  const int blackout = InsertRow("0.0");
  SetText(blackout, kText, "Blackout");
  for (const CueRowState& cue : s.cues) {
    const int row = InsertRow(CueText(cue.number));
    SetData(row, kNumber, cue.number);
    SetText(row, kText, cue.name);
    // A negative loop count marks a plain link, shown under Link. Zero or more is a loop, shown
    // under Loop.
    if (cue.link != kNone32) SetText(row, cue.loop_count < 0 ? kLink : kLoop, CueText(cue.link));
    // The count starts at "0/N" and ShowLoopPass replaces it once the loop runs.
    if (cue.loop_count > 0) SetText(row, kCount, "0/" + std::to_string(cue.loop_count));
    ShowStoredTimes(row, cue);
    char smpte[16] = "---";
    // SmpteText returns the length it wrote into the 12 characters allowed, and the text is ended
    // there.
    if (cue.smpte_ms != kNone32) smpte[SmpteText(cue.smpte_ms, s.smpte_fps, smpte, 12)] = '\0';
    SetText(row, kSmpte, smpte);
  }
  // Heights are set after every row is inserted so that the titles, the Blackout and all cues get
  // them.
  for (int r = 0; r < RowCount(); ++r) SetRowHeight(r, height);
  built_ = true;
  Invalidate();
}

// Pair 2 fills the in columns, pair 1 the out columns and pair 0 the Follow column.
void CCueSheetGrid::ShowStoredTimes(int row, const CueRowState& cue) {
  SetTimeText(row, kFadeIn, cue.times.pairs[2].time);
  SetTimeText(row, kFadeOut, cue.times.pairs[1].time);
  SetTimeText(row, kDelayIn, cue.times.pairs[2].delay);
  SetTimeText(row, kDelayOut, cue.times.pairs[1].delay);
  SetTimeText(row, kPrivate, cue.private_time);
  SetTimeText(row, kPrivateDelay, cue.private_delay);
  SetTimeText(row, kFollow, cue.times.pairs[0].time);
}

void CCueSheetGrid::ShowRunningTimes(int row, const QlistSnapshot& s) {
  // While the playback runs its effect, the fade columns show timer progress in percent and the
  // delay and follow columns get the kNone32 form.
  if (s.running.effect) {
    SetText(row, kFadeIn, std::to_string(s.running.effect_in_percent) + "%");
    SetText(row, kFadeOut, std::to_string(s.running.effect_out_percent) + "%");
    for (int c : {kDelayIn, kDelayOut, kFollow}) SetTimeText(row, c, kNone32);
    return;
  }
  SetTimeText(row, kFadeIn, s.running.in.time);
  SetTimeText(row, kFadeOut, s.running.out.time);
  SetTimeText(row, kDelayIn, s.running.in.delay);
  SetTimeText(row, kDelayOut, s.running.out.delay);
  SetTimeText(row, kPrivate, s.running.private_left.time);
  SetTimeText(row, kPrivateDelay, s.running.private_left.delay);
  SetTimeText(row, kFollow, s.running.follow);
}

void CCueSheetGrid::ShowLoopPass(int row, const QlistSnapshot& s) {
  if (!s.loop_active) return;
  // The pass is counted from 0, so pass 1 of 3 reads "2/3". A count of 0 reads "N/-".
  SetText(row, kCount, std::to_string(s.loop_pass + 1) + "/" +
                           (s.loop_count == 0 ? std::string("-") : std::to_string(s.loop_count)));
}

void CCueSheetGrid::Colour(int row, GridColour back, GridColour fore) {
  bool changed = false;
  // SetColours comes first in the or, so every column is set even after one has changed. The row
  // is redrawn only when some cell changed.
  for (int c = 0; c < ColumnCount(); ++c) changed = SetColours(row, c, back, fore) || changed;
  if (changed)
    for (int c = 0; c < ColumnCount(); ++c) RedrawCellDirect(row, c);
}

bool CCueSheetGrid::FollowSmpte(const QlistSnapshot& s) {
  if (s.smpte_event && s.smpte_on) {
    smpte_highlight_ = true;
    return false;
  }
  // The highlight ends, and the sheet is rebuilt, once the next cue has no timed event. A
  // highlight whose event remains while SMPTE goes off stays.
  if (smpte_highlight_ && !s.smpte_event) {
    smpte_highlight_ = false;
    return true;
  }
  return false;
}

void CCueSheetGrid::UpdateDisplay(const QlistSnapshot& s, bool force) {
  if (!s.taken) return;
  if (force) built_ = false;
  // With a time stretch above 2, every second call returns here. calls_ only counts such calls, so
  // with counts 0, 1, 2 the calls with 1 return. A forced rebuild that returns here stays pending
  // because built_ is already false.
  if (s.time_stretch > 2 && (calls_++ % 2) != 0) return;
  if (FollowSmpte(s)) built_ = false;
  if (!built_) {
    Build(s);
    go_row_ = second_row_ = -1;
  }
  // Normally the go row is the next cue B and the second row is the current cue A. A running chase
  // highlights its current cue as the go row and has no second row.
  int go = RowOf(s.next), second = RowOf(s.current);
  const bool running = s.running_chase;
  if (running) {
    go = RowOf(s.current);
    second = -1;
  }
  // Only an unchanged running chase skips the pass. Otherwise the go row's running times are
  // rewritten on every call.
  if (go == go_row_ && second == second_row_ && running == running_ && running) return;
  // When the highlight leaves a cue row, or the chase state changes, the old go row gets its
  // stored times back. Rows 0 and 1 have none.
  if ((go != go_row_ || running != running_) && go_row_ >= 2) {
    const std::uint32_t n = Data(go_row_, kNumber);
    for (const CueRowState& cue : s.cues)
      if (cue.number == n) ShowStoredTimes(go_row_, cue);
  }
  const int loop_row = RowOf(s.loop);
  // Only rows that hold or held a highlight are touched. Rows that lost it get the scheme's plain
  // colours again.
  for (int r = 1; r < RowCount(); ++r) {
    if (r == loop_row) ShowLoopPass(r, s);
    const bool now = r == go || r == second;
    const bool before = r == go_row_ || r == second_row_;
    if (!now && !before) continue;
    if (!now) {
      Colour(r, SchemeColour(scheme, 16), SchemeColour(scheme, 52));
      continue;
    }
    Colour(r, r == go ? kGoRow : kSecondRow, kWhite);
    // Running times and scrolling apply to the go row only, and not while a chase runs.
    if (r != go || running) continue;
    ShowRunningTimes(r, s);
    const int column = smpte_highlight_ ? kSmpte : kNumber;
    // Keeps the go row with four rows below and two above in view, clamped to rows 1 through the
    // last. For row 3 that is rows 3, 7 and 1.
    EnsureVisible({r, column});
    EnsureVisible({std::min(r + 4, RowCount() - 1), column});
    EnsureVisible({std::max(r - 2, 1), column});
  }
  // Stored for the next call, which compares against them to find the rows that changed.
  go_row_ = go;
  second_row_ = second;
  running_ = running;
}
